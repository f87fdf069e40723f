// dropwheel-sim: plays Dropwheel without a window, driven by a script, and prints what it is asked
// to dump, optionally filming it. Exit status: 0 done (at the end of the script or at close), 1 a file could not be
// read or written (or the memory for the frames could not be had), 2 bad arguments or script, 3 the two schedules
// of --check-schedule differ.
#include <cerrno>
#include <cstring>
#include <exception>
#include <fstream>
#include <iostream>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "session/quoted.h"
#include "tools/dropwheel-sim/options.h"
#include "tools/dropwheel-sim/run_script.h"
#include "tools/dropwheel-sim/schedule_check.h"
#include "tools/dropwheel-sim/session.h"
#include "tools/dropwheel-sim/video_file.h"

namespace {

int Run(const std::vector<std::string>& arguments) {
  const CommandLine commandLine = ParseCommandLine(arguments);
  switch (commandLine.action) {
    case CommandLine::Action::Help: std::cout << SimUsage; return 0;
    case CommandLine::Action::Error: std::cerr << "dropwheel-sim: " << commandLine.error << '\n' << SimUsage; return 2;
    case CommandLine::Action::Run: break;
  }

  std::ifstream file;
  if (commandLine.script != "-") {
    file.open(commandLine.script);
    if (!file) {
      std::cerr << "dropwheel-sim: cannot read script " << Quoted(commandLine.script) << ": " << std::strerror(errno)
                << '\n';
      return 1;
    }
  }
  std::ios::sync_with_stdio(false);
  std::istream& script = commandLine.script == "-" ? std::cin : file;
  if (commandLine.checkSchedule) return CheckSchedule(script, commandLine.script, commandLine.options, std::cerr);
  SimSession session(commandLine.options);
  std::optional<VideoFile> video;
  if (!commandLine.video.empty()) video.emplace(session, commandLine.video, commandLine.scale);
  if (video && !video->CheckTarget(std::cerr)) return 1;
  if (session.Start(std::cerr) == SimStep::Fail) return 1;
  const int status = RunScript(script, commandLine.script, session, std::cout, std::cerr);
  if (status != 0 || !video) return status;
  return video->Write(session, std::cerr) ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  // The frames of a large view, magnified, can ask for more memory than there is: that ends the
  // run with a message, never an abort.
  try {
    return Run(std::vector<std::string>(argv + 1, argv + argc));
  } catch (const std::bad_alloc&) {
    std::cout.flush();
    std::cerr << "dropwheel-sim: out of memory\n";
  } catch (const std::exception& failure) {
    std::cout.flush();
    std::cerr << "dropwheel-sim: " << failure.what() << '\n';
  }
  return 1;
}

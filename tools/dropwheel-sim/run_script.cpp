#include "tools/dropwheel-sim/run_script.h"

#include <cerrno>
#include <cstring>
#include <istream>
#include <optional>
#include <ostream>

#include "session/quoted.h"
#include "session/script_line.h"

int RunScript(std::istream& script, const std::string& name, SimSession& session, std::ostream& out,
              std::ostream& err) {
  std::string line;
  long lineNumber = 0;
  bool recording = false;  // a recording begins with its start-up
  while (std::getline(script, line)) {
    ++lineNumber;
    ScriptCommand command;
    std::string error;
    const bool parsed = ParseScriptLine(line, command, error);
    if (!parsed && recording && script.eof()) {
      // The recording program stopped in the middle of writing this line.
      err << "dropwheel-sim: line " << lineNumber << ": cut short, not played\n";
      break;
    }
    const std::optional<std::string> refusal = parsed ? session.Refusal(command) : std::nullopt;
    if (!parsed || refusal) {
      out.flush();
      err << "dropwheel-sim: line " << lineNumber << ": " << (parsed ? *refusal : error) << '\n';
      return 2;
    }
    recording = recording || command.kind == ScriptCommand::Kind::Start;
    const SimStep step = session.Execute(command, out, err);
    if (step == SimStep::Fail) {
      out.flush();
      return 1;
    }
    if (step == SimStep::End) break;
  }
  const int readError = errno;
  out.flush();
  // A script that could not be read to its end (a folder, a read error) did not run.
  if (script.bad()) {
    err << "dropwheel-sim: cannot read script " << Quoted(name) << ": " << std::strerror(readError) << '\n';
    return 1;
  }
  return out ? 0 : 1;
}

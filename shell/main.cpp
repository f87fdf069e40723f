// dropwheel: the game in a window. Exit status: 0 done (or another copy was raised), 1 no
// display, no recording file, another copy that does not answer, a lock file that is not a plain
// file, a game that could not be saved at close, or (--scores) a scores file that cannot be read;
// 2 bad arguments.
#include <iostream>
#include <string>
#include <vector>

#include "persist/save_path.h"
#include "persist/scores_file.h"
#include "platform/fw/win_main.h"
#include "shell/command_line.h"
#include "shell/print_scores.h"
#include "shell/program_resources.h"
#include "shell/program_run.h"
#include "shell/program_window.h"

namespace {

void TellSkippedFolders(const char* what, const std::vector<SkippedFolder>& skipped) {
  for (const SkippedFolder& folder : skipped) {
    std::cerr << "dropwheel: cannot keep " << what << " in '" << folder.folder.string()
              << "': " << folder.reason.message() << '\n';
  }
}

}  // namespace

int main(int argc, char** argv) {
  const ProgramCommandLine commandLine = ParseProgramCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  switch (commandLine.action) {
    case ProgramCommandLine::Action::Help: std::cout << ProgramUsage; return 0;
    case ProgramCommandLine::Action::Version: std::cout << ProgramVersionText(); return 0;
    case ProgramCommandLine::Action::Scores:
      return PrintBestScores(ScoresFilePath(ThisProgram()), std::cout, std::cerr);
    case ProgramCommandLine::Action::Error: std::cerr << "dropwheel: " << commandLine.error << '\n'; return 2;
    case ProgramCommandLine::Action::Run: break;
  }
  static const ProgramResources resources;
  AfxSetResourceSource(&resources);
  ProgramRun run;
  run.m_recordPath = commandLine.recordPath;
  run.m_bMute = commandLine.mute;
  const RunningProgram program = ThisProgram();
  std::vector<SkippedFolder> skipped;
  run.m_savePath = SaveFilePath(program, SystemFiles(), &skipped);
  run.m_scoresPath = ScoresFileBeside(run.m_savePath, program.user);
  TellSkippedFolders("the saved game", skipped);
  if (!run.m_savePath.IsSet()) {
    std::cerr << "dropwheel: there is no folder of yours to keep a saved game in (neither $XDG_DATA_HOME nor "
                 "~/.local/share can be used); a game left running at close will be lost\n";
  }
  skipped.clear();
  run.m_settingsPath = SettingsFilePath(program, SystemFiles(), &skipped);
  TellSkippedFolders("the settings", skipped);
  std::string error;
  WinMainOptions options = ProgramWindowOptions(run);
  options.appId = DROPWHEEL_APP_ID;
  const int status = AfxWinMain(options, error);
  if (!error.empty()) std::cerr << "dropwheel: cannot open a display: " << error << '\n';
  return status;
}

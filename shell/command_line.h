#pragma once

#include <string>
#include <vector>

// What the command line asks of the program.
struct ProgramCommandLine {
  enum class Action { Run, Help, Version, Scores, Error };
  Action action = Action::Run;
  std::string recordPath;  // for Run: where --record writes the game; empty for nowhere
  bool mute = false;       // for Run: --mute, no sound for this run
  std::string error;       // for Error: the one line that says what was wrong
};

ProgramCommandLine ParseProgramCommandLine(const std::vector<std::string>& arguments);

extern const char* const ProgramUsage;
// "dropwheel" with the version (0.3) and the copyright line, from the version resource.
std::string ProgramVersionText();

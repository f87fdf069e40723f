#pragma once

#include <string>

struct CommandOutcome {
  int status = -1;  // the exit status; -1 when it did not exit normally or could not be run
  std::string out;  // what it wrote on its standard output
};

// Runs a shell command line to its end.
CommandOutcome RunCommand(const std::string& command);

#pragma once

#include <string>
#include <vector>

#include "tools/dropwheel-sim/session.h"

struct CommandLine {
  enum class Action { Run, Help, Error };
  Action action = Action::Run;
  SimOptions options;
  std::string script = "-";  // "-" reads standard input
  std::string error;
};

CommandLine ParseCommandLine(const std::vector<std::string>& arguments);

extern const char* const SimUsage;

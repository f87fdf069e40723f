#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/dropwheel-sim/session.h"

struct CommandLine {
  enum class Action { Run, Help, Error };
  Action action = Action::Run;
  SimOptions options;
  std::string script = "-";    // "-" reads standard input
  std::string video;           // the animated PNG written at the end; empty for none
  int32_t scale = 1;           // the video's magnification
  bool checkSchedule = false;  // play the script by ticks and by the sleeping schedule and compare
  std::string error;
};

inline constexpr int64_t MaxVideoScale = 8;

CommandLine ParseCommandLine(const std::vector<std::string>& arguments);

extern const char* const SimUsage;

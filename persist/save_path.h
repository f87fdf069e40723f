#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "persist/file_system.h"

inline constexpr const char* SaveFileName = "Dropwheel.dat";

// What decides where the saved game lives.
struct RunningProgram {
  std::filesystem::path executable;        // empty when the system cannot say
  std::optional<std::string> xdgDataHome;  // $XDG_DATA_HOME
  std::optional<std::string> home;         // $HOME
};

// This process: its executable from /proc/self/exe and its environment.
RunningProgram ThisProgram();

// "Dropwheel.dat" beside the executable when that folder is writable. An installed program's
// folder is not, so then the file lives in $XDG_DATA_HOME/dropwheel/ (only an absolute
// $XDG_DATA_HOME counts; otherwise ~/.local/share/dropwheel/), and that folder is created here,
// private to the user, when it is missing. Empty when there is nowhere to put the file, so that
// every operation on it fails without writing anywhere else.
std::filesystem::path SaveFilePath(const RunningProgram& program, FileSystem& files = SystemFiles());

#pragma once

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "files/file_system.h"

inline constexpr const char* SaveFileName = "Dropwheel.dat";
inline constexpr const char* SettingsFileName = "settings";

// What decides where the saved game lives.
struct RunningProgram {
  std::filesystem::path executable;          // empty when the system cannot say
  std::optional<std::string> xdgDataHome;    // $XDG_DATA_HOME
  std::optional<std::string> xdgConfigHome;  // $XDG_CONFIG_HOME
  std::optional<std::string> home;           // $HOME, or the password database's when that is unset or relative
  uid_t user = 0;                            // the player
};

// This process: its executable from /proc/self/exe, its environment and its user.
RunningProgram ThisProgram();

// A data folder that could not be used for the saved game, and why.
struct SkippedFolder {
  std::filesystem::path folder;
  std::error_code reason;  // why it could not be made, or FileError::UntrustedFolder
};

// Where the saved game lives, every link in the path followed (FollowLinks), so that every spelling
// of one file gives one path: two copies of the program that would write the same file find that
// out by this path's folder. Files kept beside the saved game go in its folder. An installed
// program (one in a folder named bin or games) always keeps it in $XDG_DATA_HOME/dropwheel/, or
// ~/.local/share/dropwheel/ when $XDG_DATA_HOME is unset, relative or unusable (a folder that is
// not the player's). A program run from its build tree or a folder of its own keeps "Dropwheel.dat"
// beside itself, but only when that folder belongs to the player and nobody else may write to it:
// in a shared folder another user could put anything in the file's place. The data folder is
// created private to the player when it is missing. Empty when there is nowhere to put the file, so
// that every operation on it fails without writing anywhere else. Each data folder passed over is
// added to skipped, with why.
std::filesystem::path SaveFilePath(const RunningProgram& program, FileSystem& files = SystemFiles(),
                                   std::vector<SkippedFolder>* skipped = nullptr);

// Where the player's settings live, by the same rules: "settings" beside a program run from its own
// folder, else in $XDG_CONFIG_HOME/dropwheel/ or ~/.config/dropwheel/. Empty when there is nowhere.
std::filesystem::path SettingsFilePath(const RunningProgram& program, FileSystem& files = SystemFiles());

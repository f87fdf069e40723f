#pragma once

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "files/file_system.h"
#include "files/folder_handle.h"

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

// A folder that could not be used for the player's files, and why.
struct SkippedFolder {
  std::filesystem::path folder;
  std::error_code reason;  // why it could not be made or opened, or FileError::UntrustedFolder
};

// Where the saved game lives: its name in its folder, held open (FolderHandle), so that every
// later operation on it, and on the files kept beside it, acts in the folder that was checked here
// whatever becomes of its path. An installed program (one in a folder named bin or games) always
// keeps it in $XDG_DATA_HOME/dropwheel/, or ~/.local/share/dropwheel/ when $XDG_DATA_HOME is unset,
// relative or unusable. A program run from its build tree or a folder of its own keeps
// "Dropwheel.dat" beside itself. Every folder used is one the player may trust (IsTrustedFolder's
// rule): the program's folder, the data folder and the base folder it is in ($XDG_DATA_HOME, or
// ~/.local/share, each reached through its links), since another user who may change a base
// folder could put a folder of theirs in the place of ours. Missing folders are created private
// to the player. A symbolic link in the file's place is followed once, here (TrustedFileIn), so
// that two copies that reach one file by different paths find that out by its folder. Nothing set
// when there is nowhere to put the file, so that every operation on it fails without writing
// anywhere else. Each folder passed over is added to skipped, with why.
FileInFolder SaveFilePath(const RunningProgram& program, FileSystem& files = SystemFiles(),
                          std::vector<SkippedFolder>* skipped = nullptr);

// Where the player's settings live, by the same rules: "settings" beside a program run from its own
// folder, else in $XDG_CONFIG_HOME/dropwheel/ or ~/.config/dropwheel/. Nothing set when there is
// nowhere.
FileInFolder SettingsFilePath(const RunningProgram& program, FileSystem& files = SystemFiles(),
                              std::vector<SkippedFolder>* skipped = nullptr);

// The file of that name in the saved game's folder, found as SaveFilePath finds the saved game,
// but without making any folder: for a look that must change nothing. A folder still to be made is
// given as it would be; empty when there is nowhere.
std::filesystem::path PathBesideSaveFileWithoutMaking(const RunningProgram& program, const std::string& name,
                                                      FileSystem& files = SystemFiles());

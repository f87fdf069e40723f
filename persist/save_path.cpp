#include "persist/save_path.h"

#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <system_error>
#include <vector>

#include "files/executable_path.h"
#include "files/file_error.h"
#include "files/folder_trust.h"
#include "files/follow_links.h"

namespace {

std::optional<std::string> Environment(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr) return std::nullopt;
  return std::string(value);
}

bool IsAbsolute(const std::optional<std::string>& path) { return path && std::filesystem::path(*path).is_absolute(); }

// The home folder the system knows for the user, for when the environment names none.
std::optional<std::string> HomeOf(uid_t user) {
  std::vector<char> buffer(16384);
  passwd entry{};
  passwd* found = nullptr;
  if (getpwuid_r(user, &entry, buffer.data(), buffer.size(), &found) != 0 || found == nullptr) return std::nullopt;
  if (found->pw_dir == nullptr || found->pw_dir[0] != '/') return std::nullopt;
  return std::string(found->pw_dir);
}

// The folder layouts a package or `cmake --install` puts programs in.
bool IsInstalledFolder(const std::filesystem::path& folder) {
  const std::string name = folder.filename().string();
  return name == "bin" || name == "games" || name == "sbin";
}

// Creates each missing folder on the way, owner-only as user data folders are made. The first
// failure, if any: a folder that already stands there is none.
std::error_code MakeFolders(const std::filesystem::path& folder, FileSystem& files) {
  std::filesystem::path partial;
  std::error_code failure;
  for (const std::filesystem::path& part : folder) {
    partial /= part;
    if (files.MakeFolder(partial.c_str(), 0700) != 0 && errno != EEXIST && !failure) {
      failure = LastSystemError();
    }
  }
  return failure;
}

// $base/dropwheel, made when missing, when the result is a folder the player may trust; else
// empty, with the folder and why it cannot be used added to skipped.
std::optional<std::filesystem::path> DataFolderIn(const std::filesystem::path& base, const RunningProgram& program,
                                                  FileSystem& files, std::vector<SkippedFolder>* skipped) {
  const std::filesystem::path folder = base / "dropwheel";
  const std::error_code notMade = MakeFolders(folder, files);
  if (IsTrustedFolder(folder, program.user)) return folder;
  if (skipped != nullptr) skipped->push_back({folder, notMade ? notMade : FileError::UntrustedFolder});
  return std::nullopt;
}

// The file beside a program run from its own folder, else in dropwheel/ under the XDG folder of its
// kind, or under the home folder's default for that kind. Each data folder passed over is added to
// skipped, with why.
std::filesystem::path Place(const RunningProgram& program, const char* fileName,
                            const std::optional<std::string>& xdgFolder, const std::filesystem::path& homeDefault,
                            FileSystem& files, std::vector<SkippedFolder>* skipped) {
  const std::filesystem::path programFolder = program.executable.parent_path();
  if (program.executable.is_absolute() && !IsInstalledFolder(programFolder) &&
      IsTrustedFolder(programFolder, program.user)) {
    return programFolder / fileName;
  }
  if (IsAbsolute(xdgFolder)) {
    if (const auto folder = DataFolderIn(*xdgFolder, program, files, skipped)) return *folder / fileName;
  }
  if (IsAbsolute(program.home)) {
    const std::filesystem::path base = std::filesystem::path(*program.home) / homeDefault;
    if (const auto folder = DataFolderIn(base, program, files, skipped)) return *folder / fileName;
  }
  return {};
}

std::filesystem::path LinksFollowed(const std::filesystem::path& place) {
  return place.empty() ? place : FollowLinks(place);
}

}  // namespace

RunningProgram ThisProgram() {
  RunningProgram program;
  program.executable = ExecutablePath();
  program.xdgDataHome = Environment("XDG_DATA_HOME");
  program.xdgConfigHome = Environment("XDG_CONFIG_HOME");
  program.user = getuid();
  program.home = Environment("HOME");
  if (!IsAbsolute(program.home)) program.home = HomeOf(program.user);
  return program;
}

std::filesystem::path SaveFilePath(const RunningProgram& program, FileSystem& files,
                                   std::vector<SkippedFolder>* skipped) {
  return LinksFollowed(
      Place(program, SaveFileName, program.xdgDataHome, std::filesystem::path(".local") / "share", files, skipped));
}

std::filesystem::path SettingsFilePath(const RunningProgram& program, FileSystem& files) {
  return LinksFollowed(Place(program, SettingsFileName, program.xdgConfigHome, ".config", files, nullptr));
}

#include "persist/save_path.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <system_error>
#include <vector>

#include "persist/follow_links.h"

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

// A real folder (not a link) of the player's that nobody else may write into.
bool IsPrivateFolder(const std::filesystem::path& folder, uid_t user) {
  struct stat status {};
  return lstat(folder.c_str(), &status) == 0 && S_ISDIR(status.st_mode) && status.st_uid == user &&
         (status.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

// Creates each missing folder on the way, owner-only as user data folders are made. Failures show
// when the folder is checked.
void MakeFolders(const std::filesystem::path& folder, FileSystem& files) {
  std::filesystem::path partial;
  for (const std::filesystem::path& part : folder) {
    partial /= part;
    files.MakeFolder(partial.c_str(), 0700);
  }
}

// $base/dropwheel, made when missing, when the result is the player's own folder.
std::optional<std::filesystem::path> DataFolderIn(const std::filesystem::path& base, const RunningProgram& program,
                                                  FileSystem& files) {
  const std::filesystem::path folder = base / "dropwheel";
  MakeFolders(folder, files);
  if (!IsPrivateFolder(folder, program.user)) return std::nullopt;
  return folder;
}

// The file beside a program run from its own folder, else in dropwheel/ under the XDG folder of its
// kind, or under the home folder's default for that kind.
std::filesystem::path Place(const RunningProgram& program, const char* fileName,
                            const std::optional<std::string>& xdgFolder, const std::filesystem::path& homeDefault,
                            FileSystem& files) {
  const std::filesystem::path programFolder = program.executable.parent_path();
  if (program.executable.is_absolute() && !IsInstalledFolder(programFolder) &&
      IsPrivateFolder(programFolder, program.user)) {
    return programFolder / fileName;
  }
  if (IsAbsolute(xdgFolder)) {
    if (const auto folder = DataFolderIn(*xdgFolder, program, files)) return *folder / fileName;
  }
  if (IsAbsolute(program.home)) {
    const std::filesystem::path base = std::filesystem::path(*program.home) / homeDefault;
    if (const auto folder = DataFolderIn(base, program, files)) return *folder / fileName;
  }
  return {};
}

std::filesystem::path LinksFollowed(const std::filesystem::path& place) {
  return place.empty() ? place : FollowLinks(place);
}

}  // namespace

RunningProgram ThisProgram() {
  RunningProgram program;
  std::error_code error;
  program.executable = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) program.executable.clear();
  program.xdgDataHome = Environment("XDG_DATA_HOME");
  program.xdgConfigHome = Environment("XDG_CONFIG_HOME");
  program.user = getuid();
  program.home = Environment("HOME");
  if (!IsAbsolute(program.home)) program.home = HomeOf(program.user);
  return program;
}

std::filesystem::path SaveFilePath(const RunningProgram& program, FileSystem& files) {
  return LinksFollowed(
      Place(program, SaveFileName, program.xdgDataHome, std::filesystem::path(".local") / "share", files));
}

std::filesystem::path SettingsFilePath(const RunningProgram& program, FileSystem& files) {
  return LinksFollowed(Place(program, SettingsFileName, program.xdgConfigHome, ".config", files));
}

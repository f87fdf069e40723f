#include "persist/save_path.h"

#include <fcntl.h>
#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <system_error>
#include <vector>

#include "files/executable_path.h"
#include "files/file_error.h"
#include "files/folder_trust.h"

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
    if (files.MakeFolderAt(AT_FDCWD, partial.c_str(), 0700) != 0 && errno != EEXIST && !failure) {
      failure = LastSystemError();
    }
  }
  return failure;
}

enum class FolderMaking { MakeMissing, LeaveMissing };

// The folder a place search found: open, or (leaving missing folders alone) the path of the one
// that would be made.
struct FoundFolder {
  FolderHandle open;
  std::filesystem::path missing;
  bool Found() const { return open.IsOpen() || !missing.empty(); }
};

// $base/dropwheel, made when missing, when it and the base are folders the player may trust; else
// none, with the folder and why it cannot be used added to skipped. The data folder is reached
// through the base folder held open, so that nothing done to their paths meanwhile can change
// which folder was checked.
FoundFolder DataFolderIn(const std::filesystem::path& base, const RunningProgram& program, FileSystem& files,
                         FolderMaking making, std::vector<SkippedFolder>* skipped) {
  const std::filesystem::path folder = base / "dropwheel";
  const auto skip = [&](const std::filesystem::path& refused, std::error_code reason) {
    if (skipped != nullptr) skipped->push_back({refused, reason});
    return FoundFolder{};
  };
  std::error_code error;
  if (making == FolderMaking::MakeMissing) error = MakeFolders(base, files);
  const FolderHandle baseFolder = FolderHandle::Open(base, files, error);
  if (!baseFolder.IsOpen()) {
    if (making == FolderMaking::LeaveMissing && error == std::errc::no_such_file_or_directory) return {{}, folder};
    return skip(folder, error);
  }
  std::error_code untrusted;
  if (!KeepIfTrusted(baseFolder, program.user, files, untrusted).IsOpen()) return skip(baseFolder.Path(), untrusted);
  if (making == FolderMaking::MakeMissing && files.MakeFolderAt(baseFolder.Fd(), "dropwheel", 0700) != 0 &&
      errno != EEXIST) {
    return skip(folder, LastSystemError());
  }
  error.clear();
  FolderHandle data = KeepIfTrusted(baseFolder.Subfolder("dropwheel", files, error), program.user, files, error);
  if (data.IsOpen()) return {std::move(data), {}};
  if (making == FolderMaking::LeaveMissing && error == std::errc::no_such_file_or_directory) return {{}, folder};
  return skip(folder, error);
}

// The folder of a program run from its own folder, else dropwheel/ under the XDG folder of its
// kind, or under the home folder's default for that kind. Each data folder passed over is added
// to skipped, with why.
FoundFolder PlaceFolder(const RunningProgram& program, const std::optional<std::string>& xdgFolder,
                        const std::filesystem::path& homeDefault, FileSystem& files, FolderMaking making,
                        std::vector<SkippedFolder>* skipped) {
  const std::filesystem::path programFolder = program.executable.parent_path();
  if (program.executable.is_absolute() && !IsInstalledFolder(programFolder)) {
    std::error_code ignored;
    FolderHandle folder =
        KeepIfTrusted(FolderHandle::Open(programFolder, files, ignored), program.user, files, ignored);
    if (folder.IsOpen()) return {std::move(folder), {}};
  }
  if (IsAbsolute(xdgFolder)) {
    if (FoundFolder folder = DataFolderIn(*xdgFolder, program, files, making, skipped); folder.Found()) return folder;
  }
  if (IsAbsolute(program.home)) {
    const std::filesystem::path base = std::filesystem::path(*program.home) / homeDefault;
    if (FoundFolder folder = DataFolderIn(base, program, files, making, skipped); folder.Found()) return folder;
  }
  return {};
}

// The file of that name in the folder found, its link followed; none when the folder its link
// leads to is refused, which skipped is told of.
FileInFolder FileIn(const FolderHandle& folder, const char* name, const RunningProgram& program, FileSystem& files,
                    std::vector<SkippedFolder>* skipped) {
  if (!folder.IsOpen()) return {};
  std::error_code error;
  FileInFolder file = TrustedFileIn(folder, name, program.user, files, error);
  if (!file.IsSet() && skipped != nullptr) skipped->push_back({folder.Path() / name, error});
  return file;
}

const std::filesystem::path DataHomeDefault = std::filesystem::path(".local") / "share";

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

FileInFolder SaveFilePath(const RunningProgram& program, FileSystem& files, std::vector<SkippedFolder>* skipped) {
  const FoundFolder folder =
      PlaceFolder(program, program.xdgDataHome, DataHomeDefault, files, FolderMaking::MakeMissing, skipped);
  return FileIn(folder.open, SaveFileName, program, files, skipped);
}

FileInFolder SettingsFilePath(const RunningProgram& program, FileSystem& files, std::vector<SkippedFolder>* skipped) {
  const FoundFolder folder =
      PlaceFolder(program, program.xdgConfigHome, ".config", files, FolderMaking::MakeMissing, skipped);
  return FileIn(folder.open, SettingsFileName, program, files, skipped);
}

std::filesystem::path PathBesideSaveFileWithoutMaking(const RunningProgram& program, const std::string& name,
                                                      FileSystem& files) {
  const FoundFolder folder =
      PlaceFolder(program, program.xdgDataHome, DataHomeDefault, files, FolderMaking::LeaveMissing, nullptr);
  if (!folder.open.IsOpen()) return folder.missing.empty() ? folder.missing : folder.missing / name;
  const FileInFolder saved = FileIn(folder.open, SaveFileName, program, files, nullptr);
  return saved.IsSet() ? saved.folder.Path() / name : std::filesystem::path();
}

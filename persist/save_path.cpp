#include "persist/save_path.h"

#include <cstdlib>
#include <system_error>

namespace {

std::optional<std::string> Environment(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr) return std::nullopt;
  return std::string(value);
}

// The base of the user's data files, or empty when the environment names none.
std::filesystem::path DataHome(const RunningProgram& program) {
  if (program.xdgDataHome && std::filesystem::path(*program.xdgDataHome).is_absolute()) {
    return *program.xdgDataHome;
  }
  if (program.home && std::filesystem::path(*program.home).is_absolute()) {
    return std::filesystem::path(*program.home) / ".local" / "share";
  }
  return {};
}

// Creates each missing folder on the way, owner-only as user data folders are made. Failures
// are left to show when the file itself cannot be created: a folder that exists may still refuse
// a new entry with some other error than "exists".
void MakeFolders(const std::filesystem::path& folder, FileSystem& files) {
  std::filesystem::path partial;
  for (const std::filesystem::path& part : folder) {
    partial /= part;
    files.MakeFolder(partial.c_str(), 0700);
  }
}

}  // namespace

RunningProgram ThisProgram() {
  RunningProgram program;
  std::error_code error;
  program.executable = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) program.executable.clear();
  program.xdgDataHome = Environment("XDG_DATA_HOME");
  program.home = Environment("HOME");
  return program;
}

std::filesystem::path SaveFilePath(const RunningProgram& program, FileSystem& files) {
  const std::filesystem::path programFolder = program.executable.parent_path();
  if (program.executable.is_absolute() && files.CanWriteIn(programFolder.c_str()) == 0) {
    return programFolder / SaveFileName;
  }
  const std::filesystem::path dataHome = DataHome(program);
  if (dataHome.empty()) return {};
  const std::filesystem::path folder = dataHome / "dropwheel";
  MakeFolders(folder, files);
  return folder / SaveFileName;
}

#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// The one folder that the person running the player lets a script write in (--write-in): the
// files of save, close and frame lines land inside it or nowhere. A script is a file anyone may
// hand over, so it never chooses where on its own: a name that leaves the folder, by "..", by an
// absolute path elsewhere or by a symbolic link that points out of it, is refused.
class WriteFolder {
 public:
  // The folder, its own links followed; nullopt, with the reason in error, when it is no folder.
  static std::optional<WriteFolder> Open(const std::filesystem::path& folder, std::string& error);

  // Where a script's file name lands: a relative name is taken inside the folder, an absolute one
  // as it stands; every symbolic link on the way is followed, as the writing would follow it.
  // nullopt, with the reason in error, when that place is not inside the folder.
  std::optional<std::filesystem::path> Place(std::string_view name, std::string& error) const;

  const std::filesystem::path& Path() const { return m_path; }

 private:
  explicit WriteFolder(std::filesystem::path path) : m_path(std::move(path)) {}
  std::filesystem::path m_path;  // canonical
};

#include "tools/dropwheel-sim/write_folder.h"

#include <algorithm>
#include <system_error>

#include "files/follow_links.h"
#include "session/quoted.h"

std::optional<WriteFolder> WriteFolder::Open(const std::filesystem::path& folder, std::string& error) {
  std::error_code failed;
  std::filesystem::path path = std::filesystem::canonical(folder, failed);
  if (!failed && !std::filesystem::is_directory(path, failed) && !failed) {
    failed = std::make_error_code(std::errc::not_a_directory);
  }
  if (failed) {
    error = failed.message();
    return std::nullopt;
  }
  return WriteFolder(std::move(path));
}

std::optional<std::filesystem::path> WriteFolder::Place(std::string_view name, std::string& error) const {
  const std::filesystem::path given(name);
  // The final links as the writer follows them, then those of the folders on the way.
  std::error_code failed;
  const std::filesystem::path place =
      std::filesystem::weakly_canonical(FollowLinks(given.is_absolute() ? given : m_path / given), failed);
  if (failed) {
    error = failed.message();
    return std::nullopt;
  }
  // Inside: the folder's own path, then at least one more name.
  const auto [inFolder, inPlace] = std::mismatch(m_path.begin(), m_path.end(), place.begin(), place.end());
  if (inFolder != m_path.end() || inPlace == place.end() || !place.has_filename()) {
    error = "it is not inside " + Quoted(m_path.native()) + ", the folder --write-in names";
    return std::nullopt;
  }
  return place;
}

#include "files/follow_links.h"

#include <system_error>

namespace {

// The folder resolved through every link it holds; as written when it cannot be (it is missing),
// and the current folder stays as it is.
std::filesystem::path ResolveFolder(const std::filesystem::path& folder) {
  if (folder.empty()) return folder;
  std::error_code missing;
  std::filesystem::path resolved = std::filesystem::canonical(folder, missing);
  return missing ? folder.lexically_normal() : resolved;
}

}  // namespace

std::filesystem::path FollowLinks(const std::filesystem::path& path) {
  std::filesystem::path current = path;
  for (int link = 0; link < MaximumLinks; ++link) {
    const std::filesystem::path folder = ResolveFolder(current.parent_path());
    current = folder / current.filename();
    std::error_code notALink;
    const std::filesystem::path target = std::filesystem::read_symlink(current, notALink);
    if (notALink) return current;
    current = target.is_absolute() ? target : folder / target;
  }
  return path;
}

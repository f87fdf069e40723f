/*
 * Resolves a path by reading one symbolic link after another until a name cannot be read as a
 * link.
 */
#include "persist/follow_links.h"

#include <system_error>

namespace {
constexpr int MaximumLinks = 40;  // as the kernel's own limit
}  // namespace

std::filesystem::path FollowLinks(const std::filesystem::path& path) {
  std::filesystem::path current = path;
  for (int link = 0; link < MaximumLinks; ++link) {
    std::error_code notALink;
    const std::filesystem::path target = std::filesystem::read_symlink(current, notALink);
    // A missing file ends the walk too, so a name still to be created is returned.
    if (notALink) return current;
    // A relative target counts from the link's folder: /a/b pointing to c gives /a/c.
    current = target.is_absolute() ? target : current.parent_path() / target;
  }
  return path;
}

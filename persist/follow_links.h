#pragma once

#include <filesystem>

// The file a path stands for: a symbolic link is followed, link after link, to the name it finally
// points at, which need not exist yet. Every operation on one saved game acts on this name, so
// that reading, emptying and replacing all reach the same file, and a replacement lands in the
// target's own folder instead of turning the link into a regular file. A loop of links is given
// back as it is, where opening it fails with ELOOP.
std::filesystem::path FollowLinks(const std::filesystem::path& path);

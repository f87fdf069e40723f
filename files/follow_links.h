#pragma once

#include <filesystem>

// The most links one name may lead through, as the kernel's own limit.
inline constexpr int MaximumLinks = 40;

// The file a path stands for, whatever its spelling: every symbolic link in it is followed, in its
// folders and in its last name, link after link, and "." and ".." are resolved as the kernel
// resolves them (a ".." after a linked folder leads out of the link's target); several slashes
// count as one. The last name need not exist yet. Every operation on one file acts on this name,
// so that reading, emptying and replacing all reach the same file, a replacement lands in the
// target's own folder instead of turning the link into a regular file, and two spellings of one
// file give one name. A relative path stays relative where its folder is the current one; a
// folder that does not exist is left as it is written, and a loop of links is given back as it
// is, where opening it fails with ELOOP.
std::filesystem::path FollowLinks(const std::filesystem::path& path);

#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <system_error>

#include "persist/file_system.h"

// Replaces the file's contents so that at every moment the file holds either all of its old
// bytes or all of the new ones: the bytes go to a temporary file of a name no other writer uses,
// in the target's folder, which is flushed to disk and renamed over the target, and then the folder
// is flushed. A symbolic link is followed and its target replaced. An existing target is replaced
// only when it is a regular file that this process may write to, and the replacement keeps its
// permissions; anything else is refused and left as it is. When a step before the rename fails,
// the target is untouched and the temporary file removed. A failure to flush the folder is
// reported too, although the new contents are in place by then.
std::error_code ReplaceFile(const std::filesystem::path& target, std::span<const uint8_t> bytes, FileSystem& files);

// Whether ReplaceFile could replace the target now, checked the way it begins: the target (its
// links followed) must be a regular file this process may write, or missing in a folder where a
// temporary file can be made, which is made and removed again. Writes nothing else.
std::error_code CheckReplaceable(const std::filesystem::path& target, FileSystem& files);

// Writes all of the bytes, going on after a partial write or an interruption. A write that makes
// no progress counts as a full disk.
std::error_code WriteAll(FileSystem& files, int fd, std::span<const uint8_t> bytes);

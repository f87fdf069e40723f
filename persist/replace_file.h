#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <system_error>

#include "persist/file_system.h"

// The sibling in the same folder that a replacement is written to before it is renamed over the
// target: "Dropwheel.dat" gets ".Dropwheel.dat.tmp".
std::filesystem::path TemporarySibling(const std::filesystem::path& target);

// Replaces the file's contents so that at every moment the file holds either all of its old
// bytes or all of the new ones: the bytes go to the temporary sibling, which is flushed to disk
// and renamed over the target, and then the folder is flushed. When a step before the rename
// fails, the target is untouched and the temporary file removed. A failure to flush the folder
// is reported too, although the new contents are in place by then.
std::error_code ReplaceFile(const std::filesystem::path& target, std::span<const uint8_t> bytes, FileSystem& files);

// Writes all of the bytes, going on after a partial write or an interruption. A write that makes
// no progress counts as a full disk.
std::error_code WriteAll(FileSystem& files, int fd, std::span<const uint8_t> bytes);

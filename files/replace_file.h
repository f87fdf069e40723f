#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <system_error>

#include "files/file_system.h"
#include "files/folder_handle.h"

// The one way the project writes a file: every program and tool that writes one goes through here.
//
// Replaces the file's contents so that at every moment the file holds either all of its old bytes
// or all of the new ones: the bytes go to a temporary file of a name no other writer uses, in the
// target's folder (".NAME." and six random letters, locked while it is written), which is flushed
// to disk and renamed over the target, and then the folder is flushed. Everything happens through
// the open folder: a symbolic link in the target's place is not followed but refused, as is
// anything but a regular file that this process may write to, and it is left as it is. The
// replacement keeps the target's permissions. When a step before the rename fails, the target is
// untouched and the temporary file removed. Empty once the new bytes are in the file: a failure to
// flush the folder afterwards (the rename might not yet survive a power cut) is no failure of the
// write, and is told through folderNotFlushed when the caller asks.
std::error_code ReplaceFile(const FileInFolder& target, std::span<const uint8_t> bytes, FileSystem& files,
                            std::error_code* folderNotFlushed = nullptr);
// The same for a file a path names, as a tool's output: each link in the path is followed
// (FollowLinks) and the target replaced in its own folder.
std::error_code ReplaceFile(const std::filesystem::path& target, std::span<const uint8_t> bytes, FileSystem& files,
                            std::error_code* folderNotFlushed = nullptr);

// Removes the temporary files that ReplaceFile left beside the target when it was killed while
// writing: files of its name pattern that no writer holds locked. Anything else, and a temporary
// file still being written, stays. Returns how many were removed. Meant for whoever alone writes
// the target (the copy that holds the target's lock), at its start.
std::size_t RemoveLeftoverReplacements(const FileInFolder& target, FileSystem& files);

// Whether ReplaceFile could replace the file the path names now, checked the way it begins: the
// target (its links followed) must be a regular file this process may write, or missing in a folder
// where a temporary file can be made, which is made and removed again. Writes nothing else.
std::error_code CheckReplaceable(const std::filesystem::path& target, FileSystem& files);

// Writes all of the bytes, going on after a partial write or an interruption. A write that makes
// no progress counts as a full disk.
std::error_code WriteAll(FileSystem& files, int fd, std::span<const uint8_t> bytes);

#pragma once

#include <cstdint>
#include <span>
#include <system_error>

#include "files/file_system.h"
#include "files/folder_handle.h"

// Opens the file without ever waiting (a pipe at the path would otherwise block the open for ever)
// and only when it is a regular file; -1 with the reason in error otherwise
// (FileError::NotRegularFile for anything but a regular file, a symbolic link included: the
// file is reached through its folder and never by a link). The type is looked at before the open,
// so that no device or pipe is ever opened, and again after it. Every reader of the player's
// files opens them through this.
int OpenRegularFile(const FileInFolder& file, int flags, FileSystem& files, std::error_code& error);

// Reads until the buffer is full or the file ends, going on after an interruption, and counts the
// bytes in filled; bytes past the buffer are never looked at.
std::error_code ReadUpTo(FileSystem& files, int fd, std::span<uint8_t> buffer, std::size_t& filled);

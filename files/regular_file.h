#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <system_error>
#include <vector>

#include "files/file_system.h"
#include "files/folder_handle.h"

// Opens the file without ever waiting (a pipe at the path would otherwise block the open for ever)
// and only when it is a regular file; -1 with the reason in error otherwise
// (FileError::NotRegularFile for anything but a regular file, a symbolic link included: the
// file is reached through its folder and never by a link). The type is looked at before the open,
// so that no device or pipe is ever opened, and again after it. Every reader of the player's
// files opens them through this.
int OpenRegularFile(const FileInFolder& file, int flags, FileSystem& files, std::error_code& error);

// Makes the file for writing by its name in its folder (flags: O_WRONLY with O_CREAT, and O_EXCL
// for a file that must be new or O_TRUNC for one that is emptied), without ever waiting on what
// stands there, never through a symbolic link in its place (FileError::SymbolicLink) and never
// anything but a regular file (FileError::NotRegularFile); -1 with the reason in error otherwise.
int CreateRegularFile(const FileInFolder& file, int flags, FileSystem& files, std::error_code& error);

// Reads until the buffer is full or the file ends, going on after an interruption, and counts the
// bytes in filled; bytes past the buffer are never looked at.
std::error_code ReadUpTo(FileSystem& files, int fd, std::span<uint8_t> buffer, std::size_t& filled);

// A small file of the player's, read by OpenRegularFile and ReadUpTo: its first bytes, at most the
// limit asked for, or why it could not be opened or read (a missing file:
// std::errc::no_such_file_or_directory), and then no bytes. A reader that must tell a file larger
// than it takes asks for one byte more than it takes.
struct SmallFileRead {
  std::vector<uint8_t> bytes;
  std::error_code error;
};
SmallFileRead ReadSmallFile(const FileInFolder& file, std::size_t limit, FileSystem& files);

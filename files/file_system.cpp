/*
 * Hands each FileSystem call straight to the matching system call. Nothing is retried or
 * translated, so short reads, EINTR and errno reach the caller as the kernel gave them.
 * SystemFiles gives out one shared object, made on the first call.
 */
#include "files/file_system.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

int PosixFileSystem::OpenAt(int folder, const char* name, int flags, mode_t mode) {
  return ::openat(folder, name, flags, mode);
}

ssize_t PosixFileSystem::Read(int fd, void* buffer, std::size_t size) { return ::read(fd, buffer, size); }

ssize_t PosixFileSystem::Write(int fd, const void* buffer, std::size_t size) { return ::write(fd, buffer, size); }

int PosixFileSystem::Fsync(int fd) { return ::fsync(fd); }

int PosixFileSystem::Close(int fd) { return ::close(fd); }

int PosixFileSystem::RenameAt(int fromFolder, const char* from, int toFolder, const char* to) {
  return ::renameat(fromFolder, from, toFolder, to);
}

// Flag 0 removes files and links only; a folder would need AT_REMOVEDIR and fails here.
int PosixFileSystem::UnlinkAt(int folder, const char* name) { return ::unlinkat(folder, name, 0); }

int PosixFileSystem::MakeFolderAt(int folder, const char* name, mode_t mode) { return ::mkdirat(folder, name, mode); }

int PosixFileSystem::Status(int fd, struct stat* status) { return ::fstat(fd, status); }

int PosixFileSystem::StatusAt(int folder, const char* name, struct stat* status) {
  return ::fstatat(folder, name, status, AT_SYMLINK_NOFOLLOW);
}

// The text gets no terminating zero, and one that is too long is cut without an error; a result
// equal to size may therefore be incomplete.
ssize_t PosixFileSystem::ReadLinkAt(int folder, const char* name, char* buffer, std::size_t size) {
  return ::readlinkat(folder, name, buffer, size);
}

int PosixFileSystem::ChangeMode(int fd, mode_t mode) { return ::fchmod(fd, mode); }

int PosixFileSystem::Truncate(int fd, off_t length) { return ::ftruncate(fd, length); }

int PosixFileSystem::Lock(int fd, int operation) { return ::flock(fd, operation); }

FileSystem& SystemFiles() {
  static PosixFileSystem& files = *new PosixFileSystem;
  return files;
}

/*
 * Forwards each file operation straight to its system call, adding no retries, buffering or
 * checks. Results and errno reach the caller untouched, so interrupted calls and partial transfers
 * are the caller's to handle. The class holds no state, and SystemFiles hands out one shared
 * instance.
 */
#include "files/file_system.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

int PosixFileSystem::Open(const char* path, int flags, mode_t mode) { return ::open(path, flags, mode); }

ssize_t PosixFileSystem::Read(int fd, void* buffer, std::size_t size) { return ::read(fd, buffer, size); }

// May write fewer bytes than asked; the caller has to go on from the returned count.
ssize_t PosixFileSystem::Write(int fd, const void* buffer, std::size_t size) { return ::write(fd, buffer, size); }

int PosixFileSystem::Fsync(int fd) { return ::fsync(fd); }

int PosixFileSystem::Close(int fd) { return ::close(fd); }

// Replaces an existing target in one step, so others see either the old file or the new one.
int PosixFileSystem::Rename(const char* from, const char* to) { return std::rename(from, to); }

int PosixFileSystem::Unlink(const char* path) { return ::unlink(path); }

int PosixFileSystem::MakeFolder(const char* path, mode_t mode) { return ::mkdir(path, mode); }

int PosixFileSystem::Status(int fd, struct stat* status) { return ::fstat(fd, status); }

int PosixFileSystem::PathStatus(const char* path, struct stat* status) { return ::stat(path, status); }

int PosixFileSystem::ChangeMode(int fd, mode_t mode) { return ::fchmod(fd, mode); }

int PosixFileSystem::Truncate(int fd, off_t length) { return ::ftruncate(fd, length); }

int PosixFileSystem::Lock(int fd, int operation) { return ::flock(fd, operation); }

FileSystem& SystemFiles() {
  static PosixFileSystem& files = *new PosixFileSystem;
  return files;
}

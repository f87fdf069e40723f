#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <cstddef>

// The few system calls our files need, behind an interface so that a test can make any one of them
// fail: every file operation that a test injects faults into goes through it. Each call keeps the
// POSIX contract: -1 and errno on failure.
class FileSystem {
 public:
  virtual ~FileSystem() = default;

  virtual int Open(const char* path, int flags, mode_t mode) = 0;
  virtual ssize_t Read(int fd, void* buffer, std::size_t size) = 0;
  virtual ssize_t Write(int fd, const void* buffer, std::size_t size) = 0;
  virtual int Fsync(int fd) = 0;
  virtual int Close(int fd) = 0;
  virtual int Rename(const char* from, const char* to) = 0;
  virtual int Unlink(const char* path) = 0;
  virtual int MakeFolder(const char* path, mode_t mode) = 0;
  virtual int Status(int fd, struct stat* status) = 0;                // fstat
  virtual int PathStatus(const char* path, struct stat* status) = 0;  // stat, following links
  virtual int ChangeMode(int fd, mode_t mode) = 0;                    // fchmod
  virtual int Truncate(int fd, off_t length) = 0;                     // ftruncate
  virtual int Lock(int fd, int operation) = 0;                        // flock
};

// The real calls.
class PosixFileSystem : public FileSystem {
 public:
  int Open(const char* path, int flags, mode_t mode) override;
  ssize_t Read(int fd, void* buffer, std::size_t size) override;
  ssize_t Write(int fd, const void* buffer, std::size_t size) override;
  int Fsync(int fd) override;
  int Close(int fd) override;
  int Rename(const char* from, const char* to) override;
  int Unlink(const char* path) override;
  int MakeFolder(const char* path, mode_t mode) override;
  int Status(int fd, struct stat* status) override;
  int PathStatus(const char* path, struct stat* status) override;
  int ChangeMode(int fd, mode_t mode) override;
  int Truncate(int fd, off_t length) override;
  int Lock(int fd, int operation) override;
};

// The one instance the program uses. It is never destroyed, so that a save made on the way out of
// the process, after static destruction has begun, still finds it.
FileSystem& SystemFiles();

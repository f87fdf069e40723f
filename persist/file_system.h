#pragma once

#include <sys/types.h>

#include <cstddef>

// The few system calls the saved-game file needs, behind an interface so that a test can make any
// one of them fail. Each call keeps the POSIX contract: -1 and errno on failure.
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
  // 0 when the calling process may create files in the folder (access with W_OK).
  virtual int CanWriteIn(const char* folder) = 0;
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
  int CanWriteIn(const char* folder) override;
};

// The one instance the program uses.
FileSystem& SystemFiles();

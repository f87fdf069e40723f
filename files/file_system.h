#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <cstddef>

// The few system calls our files need, behind an interface so that a test can make any one of them
// fail: every file operation that a test injects faults into goes through it. Each call keeps the
// POSIX contract: -1 and errno on failure. Names are taken in a folder held open (AT_FDCWD for
// the current one, or an absolute path): the program's own files are reached only that way, so
// that nobody can change where they are once their folder is checked (FolderHandle).
class FileSystem {
 public:
  virtual ~FileSystem() = default;

  virtual int OpenAt(int folder, const char* name, int flags, mode_t mode) = 0;  // openat
  virtual ssize_t Read(int fd, void* buffer, std::size_t size) = 0;
  virtual ssize_t Write(int fd, const void* buffer, std::size_t size) = 0;
  virtual int Fsync(int fd) = 0;
  virtual int Close(int fd) = 0;
  virtual int RenameAt(int fromFolder, const char* from, int toFolder, const char* to) = 0;  // renameat
  virtual int UnlinkAt(int folder, const char* name) = 0;                                    // unlinkat, not a folder
  virtual int MakeFolderAt(int folder, const char* name, mode_t mode) = 0;                   // mkdirat
  virtual int Status(int fd, struct stat* status) = 0;                                       // fstat
  // fstatat of the name itself: a symbolic link is told as a link, never followed.
  virtual int StatusAt(int folder, const char* name, struct stat* status) = 0;
  virtual ssize_t ReadLinkAt(int folder, const char* name, char* buffer, std::size_t size) = 0;  // readlinkat
  virtual int ChangeMode(int fd, mode_t mode) = 0;                                               // fchmod
  virtual int Truncate(int fd, off_t length) = 0;                                                // ftruncate
  virtual int Lock(int fd, int operation) = 0;                                                   // flock
};

// The real calls.
class PosixFileSystem : public FileSystem {
 public:
  int OpenAt(int folder, const char* name, int flags, mode_t mode) override;
  ssize_t Read(int fd, void* buffer, std::size_t size) override;
  ssize_t Write(int fd, const void* buffer, std::size_t size) override;
  int Fsync(int fd) override;
  int Close(int fd) override;
  int RenameAt(int fromFolder, const char* from, int toFolder, const char* to) override;
  int UnlinkAt(int folder, const char* name) override;
  int MakeFolderAt(int folder, const char* name, mode_t mode) override;
  int Status(int fd, struct stat* status) override;
  int StatusAt(int folder, const char* name, struct stat* status) override;
  ssize_t ReadLinkAt(int folder, const char* name, char* buffer, std::size_t size) override;
  int ChangeMode(int fd, mode_t mode) override;
  int Truncate(int fd, off_t length) override;
  int Lock(int fd, int operation) override;
};

// The one instance the program uses. It is never destroyed, so that a save made on the way out of
// the process, after static destruction has begun, still finds it.
FileSystem& SystemFiles();

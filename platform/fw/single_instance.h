#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "files/folder_handle.h"

// One running copy per file that two copies must not both write (the saved game), however its path
// is spelt and whatever the environment says: the first copy holds a lock on a file beside it,
// made in the key's open folder (".NAME.lock", an advisory lock that the kernel drops when the
// holder dies, and that a process forked from the holder does not keep), and listens on a local
// socket whose path is a hash of the key's in the runtime folder; a later start asks that copy to
// raise its window and ends. The holder also writes its process id and its socket's path into the
// lock file, for a later start whose runtime folder differs and for the name of a copy that does
// not answer; a later start finds the socket without it, so that a full data disk, where that
// write fails, keeps no start waiting.
class SingleInstance {
 public:
  struct Options {
    FileInFolder key;                       // the file the rule protects; the lock lives beside it
    std::filesystem::path socketFolder;     // where the socket is made; see RuntimeFolder
    int attempts = 40;                      // how often a later start asks the first copy to raise its window
    uint32_t intervalMs = 250;              // and the longest an attempt takes: its reply or its wait
    std::function<void(uint32_t ms)> wait;  // replaces the real wait (tests); empty: sleep
    FileSystem* files = &SystemFiles();     // the lock file's calls
  };

  enum class Outcome {
    First,         // this copy holds the lock and answers later starts
    RaisedOther,   // the running copy raised its window: this start ends
    NotAnswering,  // another copy holds the lock but did not raise a window in time: it must be closed first
    Unavailable,   // no lock could be taken (no key, or its folder cannot hold the lock file): start anyway
    LockNotAFile,  // something else stands where the lock file must be: no copy can be kept out, none starts
  };

  // Asks a running copy with the same key to raise its window, or becomes the first copy. raise is
  // called on a thread of its own for every later start that asks; it raises the window and
  // returns true, or returns false while there is no visible window yet (that start then asks
  // again). No attempt waits longer than the interval: a copy that is stopped or hung cannot hold
  // a later start up beyond attempts x interval. holder: the process id found in the lock file
  // when the outcome is NotAnswering, else 0. When the socket folder is empty or cannot hold the
  // socket, the first copy makes a private folder of its own for it in the temporary folder and
  // removes it at the end: the rule holds without any runtime folder.
  static std::unique_ptr<SingleInstance> Claim(const Options& options, std::function<bool()> raise, Outcome& outcome,
                                               long& holder);

  ~SingleInstance();
  SingleInstance(const SingleInstance&) = delete;
  SingleInstance& operator=(const SingleInstance&) = delete;

  // $XDG_RUNTIME_DIR when it is a real folder of this user's that nobody else may enter (0700),
  // else a private folder of this user's in the temporary folder. Empty when neither can be had.
  static std::filesystem::path RuntimeFolder();
  // The socket's name: "dropwheel-" and a hash of the key's path.
  static std::string KeyOf(const std::filesystem::path& path);
  // The lock file beside the key: ".NAME.lock".
  static std::filesystem::path LockFileOf(const std::filesystem::path& key);
  // What stands in the lock file's place when it is not a plain file, in words ("a folder", "a
  // named pipe", "a symbolic link", ...); empty when it is one, or nothing is there.
  static std::string LockFileProblem(const FileInFolder& key, FileSystem& files = SystemFiles());

 private:
  // The pipe that ends the listener: it watches the first end; the second is written to.
  using StopPipe = std::array<int, 2>;

  SingleInstance(int lockFd, int listenFd, StopPipe stop, std::filesystem::path socketPath,
                 std::filesystem::path madeFolder, std::function<bool()> raise);
  void Listen();

  int m_lockFd;
  int m_listenFd;
  StopPipe m_stop;
  std::filesystem::path m_socketPath;
  std::filesystem::path m_madeFolder;  // the socket's folder when this copy made it, else empty
  std::function<bool()> m_raise;
  std::thread m_listener;
};

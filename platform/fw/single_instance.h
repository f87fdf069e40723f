#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>

// One running copy per saved game, so that two copies never overwrite each other's: the first copy
// holds a lock file (with its process id in it) and listens on a local socket, both in the user's
// runtime folder and named after the saved game's path, whichever executable runs; a later start
// asks that copy to raise its window and ends.
class SingleInstance {
 public:
  struct Options {
    std::filesystem::path key;              // names the lock and the socket: the saved game's path
    std::filesystem::path folder;           // where they live; see RuntimeFolder
    int attempts = 40;                      // how often a later start asks the first copy to raise its window
    uint32_t intervalMs = 250;              // and the longest an attempt takes: its reply or its wait
    std::function<void(uint32_t ms)> wait;  // replaces the real wait (tests); empty: sleep
  };

  enum class Outcome {
    First,         // this copy holds the lock and answers later starts
    RaisedOther,   // the running copy raised its window: this start ends
    NotAnswering,  // another copy holds the lock but did not raise a window in time: it must be closed first
    Unavailable,   // no lock could be taken (no runtime folder, path too long): start anyway
  };

  // Asks a running copy with the same key to raise its window, or becomes the first copy. raise is
  // called on a thread of its own for every later start that asks; it raises the window and
  // returns true, or returns false while there is no visible window yet (that start then asks
  // again). No attempt waits longer than the interval: a copy that is stopped or hung cannot hold
  // a later start up beyond attempts x interval. holder: the process id found in the lock file
  // when the outcome is NotAnswering, else 0.
  static std::unique_ptr<SingleInstance> Claim(const Options& options, std::function<bool()> raise, Outcome& outcome,
                                               long& holder);

  ~SingleInstance();
  SingleInstance(const SingleInstance&) = delete;
  SingleInstance& operator=(const SingleInstance&) = delete;

  // $XDG_RUNTIME_DIR when it is a real folder of this user's that nobody else may enter (0700),
  // else a private folder of this user's in the temporary folder. Empty when neither can be had.
  static std::filesystem::path RuntimeFolder();
  // The name both files share: "dropwheel-" and a hash of the key's path.
  static std::string KeyOf(const std::filesystem::path& path);

 private:
  SingleInstance(int lockFd, int listenFd, int stopFd, std::filesystem::path socketPath, std::function<bool()> raise);
  void Listen();

  int m_lockFd;
  int m_listenFd;
  int m_stopFd;  // an eventfd that ends the listener
  std::filesystem::path m_socketPath;
  std::function<bool()> m_raise;
  std::thread m_listener;
};

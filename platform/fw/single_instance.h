#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>

// One running copy per executable file. The first copy holds a lock file and listens on a local
// socket, both in the user's runtime folder and named after the executable's path; a later start
// of the same file asks that copy to raise its window and ends, so that two copies never
// overwrite each other's saved game.
class SingleInstance {
 public:
  struct Options {
    std::filesystem::path executable;       // names the lock and the socket
    std::filesystem::path folder;           // where they live; see RuntimeFolder
    int attempts = 40;                      // how often a later start looks for the first copy's window
    uint32_t intervalMs = 250;              // and how long it waits between two looks
    std::function<void(uint32_t ms)> wait;  // replaces the real wait (tests); empty: sleep
  };

  enum class Outcome {
    First,        // this copy holds the lock and answers later starts
    RaisedOther,  // the running copy raised its window: this start ends
    NotFound,     // another copy holds the lock but showed no window in time: start anyway
    Unavailable,  // no lock could be taken (no runtime folder, path too long): start anyway
  };

  // Asks a running copy of the same executable to raise its window, or becomes the first copy.
  // raise is called on a thread of its own for every later start that asks; it raises the
  // window and returns true, or returns false while there is no visible window yet (that start
  // then looks again).
  static std::unique_ptr<SingleInstance> Claim(const Options& options, std::function<bool()> raise, Outcome& outcome);

  ~SingleInstance();
  SingleInstance(const SingleInstance&) = delete;
  SingleInstance& operator=(const SingleInstance&) = delete;

  // $XDG_RUNTIME_DIR, or a private folder of this user's in the temporary folder when it is not
  // set. Empty when neither can be had.
  static std::filesystem::path RuntimeFolder();
  // The name both files share: "dropwheel-" and a hash of the executable's path.
  static std::string KeyOf(const std::filesystem::path& executable);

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

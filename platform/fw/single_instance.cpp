#include "platform/fw/single_instance.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>

namespace {

constexpr char RaiseRequest[] = "raise\n";
constexpr char RaisedReply[] = "raised\n";
constexpr char WaitReply[] = "wait\n";
// How long the first copy waits for a request once a later start has connected.
constexpr int ListenerReadTimeoutMs = 1000;

bool FillAddress(const std::filesystem::path& path, sockaddr_un& address) {
  address = {};
  address.sun_family = AF_UNIX;
  if (path.native().size() >= sizeof(address.sun_path)) return false;
  std::memcpy(address.sun_path, path.c_str(), path.native().size());
  return true;
}

bool WriteText(int fd, const char* text) {
  const size_t length = std::strlen(text);
  return send(fd, text, length, MSG_NOSIGNAL) == static_cast<ssize_t>(length);
}

// One line of at most a few bytes, or nothing when none arrives in time.
std::string ReadLine(int fd, int timeoutMs) {
  char buffer[16] = {};
  pollfd ready{fd, POLLIN, 0};
  if (poll(&ready, 1, timeoutMs) != 1) return {};
  const ssize_t got = recv(fd, buffer, sizeof buffer - 1, 0);
  return got > 0 ? std::string(buffer, static_cast<size_t>(got)) : std::string();
}

enum class Answer { Raised, NotYet, Silent };

// Asks the copy listening there to raise its window. The connection never blocks: a copy that is
// stopped or hung, whose queue is full, refuses it at once, and its reply is awaited no longer
// than timeoutMs. Silent when the copy did not reply in time (the wait is then used up).
Answer AskToRaise(const std::filesystem::path& socketPath, int timeoutMs) {
  sockaddr_un address;
  if (!FillAddress(socketPath, address)) return Answer::NotYet;
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (fd < 0) return Answer::NotYet;
  Answer answer = Answer::NotYet;
  if (connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 && WriteText(fd, RaiseRequest)) {
    const std::string reply = ReadLine(fd, timeoutMs);
    answer = reply == RaisedReply ? Answer::Raised : reply.empty() ? Answer::Silent : Answer::NotYet;
  }
  close(fd);
  return answer;
}

// The process id the holder wrote into the lock file; 0 when there is none.
long HolderOf(const std::filesystem::path& lockPath) {
  const int fd = open(lockPath.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return 0;
  char text[32] = {};
  const ssize_t got = read(fd, text, sizeof text - 1);
  close(fd);
  return got > 0 ? std::strtol(text, nullptr, 10) : 0;
}

int ListenOn(const std::filesystem::path& socketPath) {
  sockaddr_un address;
  if (!FillAddress(socketPath, address)) return -1;
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return -1;
  // A socket left behind by a copy that crashed: whoever holds the lock owns the name.
  unlink(socketPath.c_str());
  if (bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 || listen(fd, 8) != 0) {
    close(fd);
    return -1;
  }
  return fd;
}

// The lock file, open and locked, with this process's id in it; -1 when another copy holds it (or
// it cannot be opened).
int TakeLock(const std::filesystem::path& lockPath, bool& heldElsewhere) {
  heldElsewhere = false;
  const int fd = open(lockPath.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return -1;
  if (flock(fd, LOCK_EX | LOCK_NB) == 0) {
    const std::string pid = std::to_string(getpid()) + "\n";
    if (ftruncate(fd, 0) == 0) {
      [[maybe_unused]] const ssize_t written = pwrite(fd, pid.data(), pid.size(), 0);
    }
    return fd;
  }
  heldElsewhere = errno == EWOULDBLOCK;
  close(fd);
  return -1;
}

// A real folder of this user's that nobody else may enter.
bool IsPrivateFolder(const std::filesystem::path& folder) {
  struct stat status;
  return lstat(folder.c_str(), &status) == 0 && S_ISDIR(status.st_mode) && status.st_uid == getuid() &&
         (status.st_mode & 0077) == 0;
}

}  // namespace

std::string SingleInstance::KeyOf(const std::filesystem::path& path) {
  uint64_t hash = 0xcbf29ce484222325ull;  // FNV-1a
  for (const char c : path.native()) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 0x100000001b3ull;
  }
  static const char digits[] = "0123456789abcdef";
  std::string key = "dropwheel-";
  for (int shift = 60; shift >= 0; shift -= 4) key += digits[(hash >> shift) & 0xF];
  return key;
}

std::filesystem::path SingleInstance::RuntimeFolder() {
  // Another user's folder, or one others may write into, would let them hold the lock for us.
  if (const char* runtime = std::getenv("XDG_RUNTIME_DIR");
      runtime != nullptr && runtime[0] == '/' && IsPrivateFolder(runtime)) {
    return runtime;
  }
  std::error_code error;
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path(error) / ("dropwheel-" + std::to_string(getuid()));
  if (error) return {};
  mkdir(folder.c_str(), 0700);
  return IsPrivateFolder(folder) ? folder : std::filesystem::path();
}

std::unique_ptr<SingleInstance> SingleInstance::Claim(const Options& options, std::function<bool()> raise,
                                                      Outcome& outcome, long& holder) {
  outcome = Outcome::Unavailable;
  holder = 0;
  if (options.folder.empty()) return nullptr;
  const std::string key = KeyOf(options.key);
  const std::filesystem::path lockPath = options.folder / (key + ".lock");
  const std::filesystem::path socketPath = options.folder / (key + ".sock");
  sockaddr_un unused;
  if (!FillAddress(socketPath, unused)) return nullptr;

  for (int attempt = 0; attempt < options.attempts; ++attempt) {
    bool heldElsewhere = false;
    const int lockFd = TakeLock(lockPath, heldElsewhere);
    if (lockFd >= 0) {
      const int listenFd = ListenOn(socketPath);
      const int stopFd = listenFd >= 0 ? eventfd(0, EFD_CLOEXEC) : -1;
      if (stopFd < 0) {
        if (listenFd >= 0) close(listenFd);
        close(lockFd);
        return nullptr;
      }
      outcome = Outcome::First;
      return std::unique_ptr<SingleInstance>(
          new SingleInstance(lockFd, listenFd, stopFd, socketPath, std::move(raise)));
    }
    if (!heldElsewhere) return nullptr;
    const Answer answer = AskToRaise(socketPath, static_cast<int>(options.intervalMs));
    if (answer == Answer::Raised) {
      outcome = Outcome::RaisedOther;
      return nullptr;
    }
    if (answer == Answer::NotYet && attempt + 1 < options.attempts) {
      if (options.wait) {
        options.wait(options.intervalMs);
      } else {
        std::this_thread::sleep_for(std::chrono::milliseconds(options.intervalMs));
      }
    }
  }
  outcome = Outcome::NotAnswering;
  holder = HolderOf(lockPath);
  return nullptr;
}

SingleInstance::SingleInstance(int lockFd, int listenFd, int stopFd, std::filesystem::path socketPath,
                               std::function<bool()> raise)
    : m_lockFd(lockFd),
      m_listenFd(listenFd),
      m_stopFd(stopFd),
      m_socketPath(std::move(socketPath)),
      m_raise(std::move(raise)),
      m_listener([this] { Listen(); }) {}

SingleInstance::~SingleInstance() {
  const uint64_t one = 1;
  [[maybe_unused]] const ssize_t written = write(m_stopFd, &one, sizeof one);
  m_listener.join();
  unlink(m_socketPath.c_str());
  close(m_listenFd);
  close(m_stopFd);
  close(m_lockFd);  // releases the lock; the lock file stays, as removing it could race a new start
}

void SingleInstance::Listen() {
  for (;;) {
    pollfd ready[2] = {{m_listenFd, POLLIN, 0}, {m_stopFd, POLLIN, 0}};
    if (poll(ready, 2, -1) < 0) {
      if (errno == EINTR) continue;
      return;
    }
    if (ready[1].revents != 0) return;
    const int client = accept4(m_listenFd, nullptr, nullptr, SOCK_CLOEXEC);
    if (client < 0) continue;
    if (ReadLine(client, ListenerReadTimeoutMs) == RaiseRequest) WriteText(client, m_raise() ? RaisedReply : WaitReply);
    close(client);
  }
}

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
constexpr int ReplyTimeoutMs = 1000;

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
std::string ReadLine(int fd) {
  char buffer[16] = {};
  pollfd ready{fd, POLLIN, 0};
  if (poll(&ready, 1, ReplyTimeoutMs) != 1) return {};
  const ssize_t got = recv(fd, buffer, sizeof buffer - 1, 0);
  return got > 0 ? std::string(buffer, static_cast<size_t>(got)) : std::string();
}

// True when the copy listening there raised its window.
bool AskToRaise(const std::filesystem::path& socketPath) {
  sockaddr_un address;
  if (!FillAddress(socketPath, address)) return false;
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  const bool raised = connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
                      WriteText(fd, RaiseRequest) && ReadLine(fd) == RaisedReply;
  close(fd);
  return raised;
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

// The lock file, open and locked; -1 when another copy holds it (or it cannot be opened).
int TakeLock(const std::filesystem::path& lockPath, bool& heldElsewhere) {
  heldElsewhere = false;
  const int fd = open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) return -1;
  if (flock(fd, LOCK_EX | LOCK_NB) == 0) return fd;
  heldElsewhere = errno == EWOULDBLOCK;
  close(fd);
  return -1;
}

}  // namespace

std::string SingleInstance::KeyOf(const std::filesystem::path& executable) {
  uint64_t hash = 0xcbf29ce484222325ull;  // FNV-1a
  for (const char c : executable.native()) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 0x100000001b3ull;
  }
  static const char digits[] = "0123456789abcdef";
  std::string key = "dropwheel-";
  for (int shift = 60; shift >= 0; shift -= 4) key += digits[(hash >> shift) & 0xF];
  return key;
}

std::filesystem::path SingleInstance::RuntimeFolder() {
  if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime != nullptr && runtime[0] == '/') return runtime;
  std::error_code error;
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path(error) / ("dropwheel-" + std::to_string(getuid()));
  if (error) return {};
  mkdir(folder.c_str(), 0700);
  // Only a real folder of this user's, which nobody else can write into, will do.
  struct stat status;
  if (lstat(folder.c_str(), &status) != 0 || !S_ISDIR(status.st_mode) || status.st_uid != getuid() ||
      (status.st_mode & 0077) != 0) {
    return {};
  }
  return folder;
}

std::unique_ptr<SingleInstance> SingleInstance::Claim(const Options& options, std::function<bool()> raise,
                                                      Outcome& outcome) {
  outcome = Outcome::Unavailable;
  if (options.folder.empty()) return nullptr;
  const std::string key = KeyOf(options.executable);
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
    if (AskToRaise(socketPath)) {
      outcome = Outcome::RaisedOther;
      return nullptr;
    }
    if (attempt + 1 < options.attempts) {
      if (options.wait) {
        options.wait(options.intervalMs);
      } else {
        std::this_thread::sleep_for(std::chrono::milliseconds(options.intervalMs));
      }
    }
  }
  outcome = Outcome::NotFound;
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
    if (ReadLine(client) == RaiseRequest) WriteText(client, m_raise() ? RaisedReply : WaitReply);
    close(client);
  }
}

#include "platform/fw/single_instance.h"

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <span>

#include "files/folder_trust.h"
#include "files/replace_file.h"
#include "platform/win/native_screen.h"

namespace {

constexpr char RaiseRequest[] = "raise\n";
constexpr char RaisedReply[] = "raised\n";
constexpr char WaitReply[] = "wait\n";
// How long the first copy waits for a request once a later start has connected.
constexpr int ListenerReadTimeoutMs = 1000;
// The longest lock file a holder writes: its process id and its socket's path.
constexpr std::size_t LockFileLimit = 4096;

// The lock and the socket of every holder in this process, which a child made by fork (such as a
// helper that shows a message box) closes at once: a lock or a socket kept by a child that
// outlives the holder would make every later start wait for a copy that is gone.
std::array<std::atomic<int>, 8> g_heldFds;

void CloseHeldFdsInChild() {
  for (std::atomic<int>& fd : g_heldFds) {
    if (const int held = fd.exchange(-1); held >= 0) close(held);
  }
}

void HoldAcrossForks(int fd) {
  if (fd < 0) return;
  static std::once_flag registered;
  std::call_once(registered, [] {
    for (std::atomic<int>& slot : g_heldFds) slot = -1;
    pthread_atfork(nullptr, nullptr, &CloseHeldFdsInChild);
  });
  for (std::atomic<int>& slot : g_heldFds) {
    int empty = -1;
    if (slot.compare_exchange_strong(empty, fd)) return;
  }
}

void ReleaseAcrossForks(int fd) {
  for (std::atomic<int>& slot : g_heldFds) {
    int held = fd;
    if (slot.compare_exchange_strong(held, -1)) return;
  }
}

bool FillAddress(const std::filesystem::path& path, sockaddr_un& address) {
  address = {};
  address.sun_family = AF_UNIX;
  if (path.empty() || path.native().size() >= sizeof(address.sun_path)) return false;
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

// What the holder wrote into the lock file: its process id (0 when there is none) and its
// socket's path (empty while it has not written it yet, or when it has none).
struct Holder {
  long pid = 0;
  std::filesystem::path socketPath;
};

// The lock file's name in the key's folder, and the calls it is reached by.
struct LockFile {
  int folder;
  std::string name;
  FileSystem& files;
};

Holder ReadHolder(const LockFile& lock) {
  Holder holder;
  const int fd = lock.files.OpenAt(lock.folder, lock.name.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC, 0);
  if (fd < 0) return holder;
  std::string text(LockFileLimit, '\0');
  const ssize_t got = lock.files.Read(fd, text.data(), text.size());
  lock.files.Close(fd);
  text.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
  const std::size_t pidEnd = text.find('\n');
  if (pidEnd == std::string::npos) return holder;
  holder.pid = std::strtol(text.c_str(), nullptr, 10);
  // Only a whole line counts: the holder may be writing it just now.
  const std::size_t pathEnd = text.find('\n', pidEnd + 1);
  if (pathEnd != std::string::npos) holder.socketPath = text.substr(pidEnd + 1, pathEnd - pidEnd - 1);
  return holder;
}

// What a file's type makes it, when it is not a plain file; empty for one.
std::string KindOf(mode_t mode) {
  if (S_ISREG(mode)) return {};
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISFIFO(mode)) return "a named pipe";
  if (S_ISLNK(mode)) return "a symbolic link";
  if (S_ISSOCK(mode)) return "a socket";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  return "not a plain file";
}

[[maybe_unused]] int ListenOn(const std::filesystem::path& socketPath) {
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

enum class Taken { Locked, HeldElsewhere, NotAFile, Unavailable };

// The lock file, open and locked, in fd; what stands in its way otherwise. Anything but a plain
// file in its place is refused before it is opened (a device is never opened), and again after.
Taken TakeLock(const LockFile& lock, int& fd) {
  fd = -1;
  struct stat status {};
  if (lock.files.StatusAt(lock.folder, lock.name.c_str(), &status) == 0 && !S_ISREG(status.st_mode)) {
    return Taken::NotAFile;
  }
  fd = lock.files.OpenAt(lock.folder, lock.name.c_str(),
                         O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0600);
  if (fd < 0) return errno == ELOOP || errno == EISDIR ? Taken::NotAFile : Taken::Unavailable;
  Taken taken = Taken::Locked;
  if (lock.files.Status(fd, &status) != 0) {
    taken = Taken::Unavailable;
  } else if (!S_ISREG(status.st_mode)) {
    taken = Taken::NotAFile;
  } else if (lock.files.Lock(fd, LOCK_EX | LOCK_NB) != 0) {
    taken = errno == EWOULDBLOCK ? Taken::HeldElsewhere : Taken::Unavailable;
  }
  if (taken != Taken::Locked) {
    lock.files.Close(fd);
    fd = -1;
  }
  return taken;
}

// A later start finds the socket without it; the process id names a copy that does not answer.
void WriteHolder(const LockFile& lock, int lockFd, const std::filesystem::path& socketPath) {
  const std::string text = std::to_string(getpid()) + "\n" + socketPath.native() + "\n";
  if (lock.files.Truncate(lockFd, 0) == 0) {
    [[maybe_unused]] const std::error_code full =
        WriteAll(lock.files, lockFd, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
  }
}

// A folder of this copy's own for its socket, when the runtime folder is missing or cannot take
// the socket's name; empty when none can be made.
[[maybe_unused]] std::filesystem::path MakeOwnSocketFolder() {
  std::error_code error;
  const std::filesystem::path temporary = std::filesystem::temp_directory_path(error);
  if (error) return {};
  std::string pattern = (temporary / ("dropwheel-" + std::to_string(getuid()) + "-XXXXXX")).native();
  return mkdtemp(pattern.data()) != nullptr ? std::filesystem::path(pattern) : std::filesystem::path();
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

std::filesystem::path SingleInstance::LockFileOf(const std::filesystem::path& key) {
  std::string name = ".";
  name += key.filename().native();
  name += ".lock";
  return key.parent_path() / name;
}

std::string SingleInstance::LockFileProblem(const FileInFolder& key, FileSystem& files) {
  struct stat status {};
  const std::string name = LockFileOf(std::filesystem::path(key.name)).native();
  if (!key.IsSet() || files.StatusAt(key.folder.Fd(), name.c_str(), &status) != 0) return {};
  return KindOf(status.st_mode);
}

std::filesystem::path SingleInstance::RuntimeFolder() {
  // Another user's folder, or one others may enter, would let them take the socket's name or
  // talk to it.
  constexpr FolderTrust Private{.privateToOwner = true};
  if (const char* runtime = std::getenv("XDG_RUNTIME_DIR");
      runtime != nullptr && runtime[0] == '/' && IsTrustedFolder(runtime, getuid(), Private)) {
    return runtime;
  }
  std::error_code error;
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path(error) / ("dropwheel-" + std::to_string(getuid()));
  if (error) return {};
  mkdir(folder.c_str(), 0700);
  return IsTrustedFolder(folder, getuid(), Private) ? folder : std::filesystem::path();
}

std::unique_ptr<SingleInstance> SingleInstance::Claim(const Options& options, std::function<bool()> raise,
                                                      Outcome& outcome, long& holder) {
  outcome = Outcome::Unavailable;
  holder = 0;
  if (!options.key.IsSet()) return nullptr;
  // The key's folder is named by the system, every link resolved: every spelling of the file gives
  // one lock file and one socket name.
  const std::filesystem::path key = options.key.Path();
  const LockFile lock{options.key.folder.Fd(), LockFileOf(std::filesystem::path(options.key.name)).native(),
                      *options.files};
  // Where the first copy listens when it sees the same runtime folder: found without the lock file.
  const std::filesystem::path derivedSocket =
      options.socketFolder.empty() ? std::filesystem::path() : options.socketFolder / (KeyOf(key) + ".sock");

  for (int attempt = 0; attempt < options.attempts; ++attempt) {
    int lockFd = -1;
    const Taken taken = TakeLock(lock, lockFd);
    if (taken == Taken::NotAFile) {
      outcome = Outcome::LockNotAFile;
      return nullptr;
    }
    if (taken == Taken::Locked) {
      HoldAcrossForks(lockFd);
      if (!NativeThreadsAvailable()) {
        // A browser page has no sockets or threads to answer later starts with; the page's own
        // lock keeps a second tab out before the program starts (platform/web/page.js).
        WriteHolder(lock, lockFd, {});
        outcome = Outcome::First;
        return std::unique_ptr<SingleInstance>(new SingleInstance(lockFd, -1, {-1, -1}, {}, {}, std::move(raise)));
      }
      std::filesystem::path madeFolder;
      std::filesystem::path socketPath = derivedSocket;
      int listenFd = socketPath.empty() ? -1 : ListenOn(socketPath);
      if (listenFd < 0) {
        madeFolder = MakeOwnSocketFolder();
        socketPath = madeFolder.empty() ? std::filesystem::path() : madeFolder / "raise.sock";
        listenFd = ListenOn(socketPath);
      }
      StopPipe stop{-1, -1};
      if (listenFd < 0 || pipe2(stop.data(), O_CLOEXEC) != 0) {
        // Still the one copy: later starts find no socket and say so.
        if (listenFd >= 0) close(listenFd);
        listenFd = -1;
        stop = {-1, -1};
        socketPath.clear();
      }
      HoldAcrossForks(listenFd);
      WriteHolder(lock, lockFd, socketPath);
      outcome = Outcome::First;
      return std::unique_ptr<SingleInstance>(
          new SingleInstance(lockFd, listenFd, stop, socketPath, madeFolder, std::move(raise)));
    }
    if (taken == Taken::Unavailable) return nullptr;
    const std::filesystem::path written = ReadHolder(lock).socketPath;
    Answer answer = AskToRaise(written.empty() ? derivedSocket : written, static_cast<int>(options.intervalMs));
    // A holder that sees another runtime folder listens where its lock file says; one whose data
    // disk is full could not say, and listens where this start looks too.
    if (answer == Answer::NotYet && !written.empty() && written != derivedSocket) {
      answer = AskToRaise(derivedSocket, static_cast<int>(options.intervalMs));
    }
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
  holder = ReadHolder(lock).pid;
  return nullptr;
}

SingleInstance::SingleInstance(int lockFd, int listenFd, StopPipe stop, std::filesystem::path socketPath,
                               std::filesystem::path madeFolder, std::function<bool()> raise)
    : m_lockFd(lockFd),
      m_listenFd(listenFd),
      m_stop(stop),
      m_socketPath(std::move(socketPath)),
      m_madeFolder(std::move(madeFolder)),
      m_raise(std::move(raise)) {
  if (m_listenFd >= 0) m_listener = std::thread([this] { Listen(); });
}

SingleInstance::~SingleInstance() {
  if (m_listener.joinable()) {
    const char stop = 0;
    [[maybe_unused]] const ssize_t written = write(m_stop[1], &stop, sizeof stop);
    m_listener.join();
    unlink(m_socketPath.c_str());
    ReleaseAcrossForks(m_listenFd);
    close(m_listenFd);
    close(m_stop[0]);
    close(m_stop[1]);
  }
  if (!m_madeFolder.empty()) rmdir(m_madeFolder.c_str());
  ReleaseAcrossForks(m_lockFd);
  close(m_lockFd);  // releases the lock; the lock file stays, as removing it could race a new start
}

void SingleInstance::Listen() {
  for (;;) {
    pollfd ready[2] = {{m_listenFd, POLLIN, 0}, {m_stop[0], POLLIN, 0}};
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

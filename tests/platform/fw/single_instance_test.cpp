#include "platform/fw/single_instance.h"
#include "tests/persist/temp_folder.h"
#include "tests/support/temp_folder.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace {

// The key at a path, every link in it followed, as the program finds its saved game.
FileInFolder KeyAt(const std::filesystem::path& path) {
  std::error_code unreachable;
  return OpenFolderOf(path, SystemFiles(), unreachable);
}

class SingleInstanceTest : public testing::Test {
 protected:
  void SetUp() override {
    for (const char* folder : {"run", "a", "b"}) m_temp.Subfolder(folder);
  }

  // The saved game's path in the test's folder ("a/Dropwheel.dat"), the socket in its folder "run".
  SingleInstance::Options OptionsFor(const std::string& key) {
    SingleInstance::Options options;
    options.key = KeyAt(m_folder / key);
    options.socketFolder = m_folder / "run";
    options.wait = [this](uint32_t ms) { m_waits.push_back(ms); };
    return options;
  }

  std::unique_ptr<SingleInstance> Claim(const SingleInstance::Options& options, std::function<bool()> raise,
                                        SingleInstance::Outcome& outcome) {
    return SingleInstance::Claim(options, std::move(raise), outcome, m_holder);
  }

  std::filesystem::path LockOf(const std::string& key) const { return SingleInstance::LockFileOf(m_folder / key); }
  std::filesystem::path SocketOf(const std::string& key) const {
    return m_folder / "run" / (SingleInstance::KeyOf(m_folder / key) + ".sock");
  }

  // A copy that holds the lock and whose socket is there, as a stopped or hung program leaves
  // them: it never accepts a connection. The backlog is filled when asked, as a copy stopped long
  // enough for later starts to pile up leaves it.
  void HoldLikeAStoppedCopy(const std::string& key, bool fullBacklog) {
    m_lockFd = open(LockOf(key).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_GE(m_lockFd, 0);
    ASSERT_EQ(flock(m_lockFd, LOCK_EX | LOCK_NB), 0);
    const std::string holder = "4242\n" + SocketOf(key).string() + "\n";
    ASSERT_EQ(ftruncate(m_lockFd, 0), 0);
    ASSERT_EQ(write(m_lockFd, holder.data(), holder.size()), static_cast<ssize_t>(holder.size()));
    m_listenFd = Listen(SocketOf(key), fullBacklog ? 0 : 64);
    while (fullBacklog) {
      const int client = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
      sockaddr_un address = Address(SocketOf(key));
      const bool queued = connect(client, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
      m_clients.push_back(client);
      if (!queued) break;
    }
  }
  void TearDownHolder() {
    for (const int fd : m_clients) close(fd);
    if (m_listenFd >= 0) close(m_listenFd);
    if (m_lockFd >= 0) close(m_lockFd);
  }

  static sockaddr_un Address(const std::filesystem::path& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    return address;
  }
  static int Listen(const std::filesystem::path& path, int backlog) {
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address = Address(path);
    EXPECT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    EXPECT_EQ(listen(fd, backlog), 0);
    return fd;
  }

  TempFolder m_temp;
  std::filesystem::path m_folder = m_temp.Path();
  std::vector<uint32_t> m_waits;
  long m_holder = -1;
  int m_lockFd = -1;
  int m_listenFd = -1;
  std::vector<int> m_clients;
};

TEST_F(SingleInstanceTest, ASecondStartRaisesTheFirstAndEnds) {
  std::atomic<int> raised = 0;
  SingleInstance::Outcome first;
  auto running = Claim(
      OptionsFor("a/Dropwheel.dat"), [&] { return ++raised, true; }, first);
  ASSERT_EQ(first, SingleInstance::Outcome::First);
  ASSERT_NE(running, nullptr);

  SingleInstance::Outcome second;
  auto other = Claim(
      OptionsFor("a/Dropwheel.dat"), [] { return true; }, second);
  EXPECT_EQ(second, SingleInstance::Outcome::RaisedOther);
  EXPECT_EQ(other, nullptr);
  EXPECT_EQ(raised, 1);
  EXPECT_TRUE(m_waits.empty());
}

TEST_F(SingleInstanceTest, ASecondStartLooksAgainUntilTheFirstShowsItsWindow) {
  std::atomic<int> asked = 0;
  SingleInstance::Outcome first;
  auto running = Claim(
      OptionsFor("a/Dropwheel.dat"), [&] { return ++asked >= 3; }, first);
  ASSERT_EQ(first, SingleInstance::Outcome::First);

  SingleInstance::Outcome second;
  Claim(
      OptionsFor("a/Dropwheel.dat"), [] { return true; }, second);
  EXPECT_EQ(second, SingleInstance::Outcome::RaisedOther);
  EXPECT_EQ(asked, 3);
  EXPECT_EQ(m_waits, (std::vector<uint32_t>{250, 250}));
}

TEST_F(SingleInstanceTest, AFirstCopyThatNeverShowsAWindowIsNamedAfterFortyLooks) {
  std::atomic<int> asked = 0;
  SingleInstance::Outcome first;
  auto running = Claim(
      OptionsFor("a/Dropwheel.dat"), [&] { return ++asked, false; }, first);
  ASSERT_EQ(first, SingleInstance::Outcome::First);

  SingleInstance::Outcome second;
  EXPECT_EQ(Claim(
                OptionsFor("a/Dropwheel.dat"), [] { return true; }, second),
            nullptr);
  EXPECT_EQ(second, SingleInstance::Outcome::NotAnswering);
  EXPECT_EQ(m_holder, getpid());
  EXPECT_EQ(asked, 40);
  EXPECT_EQ(m_waits.size(), 39u);
}

// A stopped copy (Ctrl+Z) or a hung one: a later start neither blocks in connect nor waits for a
// reply longer than one interval, and says who holds the saved game.
TEST_F(SingleInstanceTest, AStoppedFirstCopyHoldsALaterStartUpNoLongerThanFortyIntervals) {
  for (const bool fullBacklog : {true, false}) {
    SCOPED_TRACE(fullBacklog ? "its queue is full" : "it never replies");
    HoldLikeAStoppedCopy("a/Dropwheel.dat", fullBacklog);
    m_waits.clear();
    SingleInstance::Options options = OptionsFor("a/Dropwheel.dat");
    options.intervalMs = 5;
    SingleInstance::Outcome outcome;

    EXPECT_EQ(Claim(
                  options, [] { return true; }, outcome),
              nullptr);

    EXPECT_EQ(outcome, SingleInstance::Outcome::NotAnswering);
    EXPECT_EQ(m_holder, 4242);
    // A full queue refuses at once, and each refusal is followed by a wait; an unanswered request
    // has used its interval up waiting for the reply.
    EXPECT_EQ(m_waits.size(), fullBacklog ? 39u : 0u);
    TearDownHolder();
    m_clients.clear();
    std::filesystem::remove(SocketOf("a/Dropwheel.dat"));
  }
}

// A copy that crashed leaves its socket file behind, but not its lock.
TEST_F(SingleInstanceTest, AStartAfterACrashTakesOverTheStaleSocket) {
  close(Listen(SocketOf("a/Dropwheel.dat"), 1));
  close(open(LockOf("a/Dropwheel.dat").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600));
  SingleInstance::Outcome outcome;
  auto running = Claim(
      OptionsFor("a/Dropwheel.dat"), [] { return true; }, outcome);
  ASSERT_EQ(outcome, SingleInstance::Outcome::First);

  Claim(
      OptionsFor("a/Dropwheel.dat"), [] { return true; }, outcome);
  EXPECT_EQ(outcome, SingleInstance::Outcome::RaisedOther);
}

TEST_F(SingleInstanceTest, AStartAfterTheFirstEndedBecomesTheFirst) {
  SingleInstance::Outcome outcome;
  auto running = Claim(
      OptionsFor("a/Dropwheel.dat"), [] { return true; }, outcome);
  ASSERT_EQ(outcome, SingleInstance::Outcome::First);
  running.reset();

  auto next = Claim(
      OptionsFor("a/Dropwheel.dat"), [] { return true; }, outcome);
  EXPECT_EQ(outcome, SingleInstance::Outcome::First);
  EXPECT_NE(next, nullptr);
}

TEST_F(SingleInstanceTest, CopiesWithDifferentSavedGamesRunSideBySide) {
  SingleInstance::Outcome one;
  SingleInstance::Outcome two;
  auto a = Claim(
      OptionsFor("a/Dropwheel.dat"), [] { return true; }, one);
  auto b = Claim(
      OptionsFor("b/Dropwheel.dat"), [] { return true; }, two);
  EXPECT_EQ(one, SingleInstance::Outcome::First);
  EXPECT_EQ(two, SingleInstance::Outcome::First);
}

// The rule goes by the file, not by how its path is spelt or where the runtime folder is: a later
// start through a link, with doubled slashes, with another runtime folder or with none, finds the
// first copy by the lock beside the saved game and the socket path written in it.
TEST_F(SingleInstanceTest, EverySpellingAndEveryRuntimeFolderFindTheOneCopy) {
  std::filesystem::create_directory_symlink(m_folder / "a", m_folder / "link");
  std::filesystem::create_directories(m_folder / "other-run");
  std::atomic<int> raised = 0;
  SingleInstance::Outcome first;
  auto running = Claim(
      OptionsFor("a/Dropwheel.dat"), [&] { return ++raised, true; }, first);
  ASSERT_EQ(first, SingleInstance::Outcome::First);

  const struct {
    const char* name;
    std::filesystem::path key;
    std::filesystem::path socketFolder;
  } starts[] = {{"through a link", m_folder / "link/Dropwheel.dat", m_folder / "run"},
                {"with doubled slashes", m_folder.string() + "//a//Dropwheel.dat", m_folder / "run"},
                {"with another runtime folder", m_folder / "a/Dropwheel.dat", m_folder / "other-run"},
                {"without a runtime folder", m_folder / "a/./Dropwheel.dat", ""}};
  for (const auto& start : starts) {
    SingleInstance::Options options = OptionsFor("a/Dropwheel.dat");
    options.key = KeyAt(start.key);
    options.socketFolder = start.socketFolder;
    SingleInstance::Outcome outcome;
    EXPECT_EQ(Claim(
                  options, [] { return true; }, outcome),
              nullptr)
        << start.name;
    EXPECT_EQ(outcome, SingleInstance::Outcome::RaisedOther) << start.name;
  }
  EXPECT_EQ(raised, 4);
  EXPECT_TRUE(m_waits.empty());
}

// With no runtime folder at all (another user took the temporary folder's name first, say), the
// first copy makes a folder of its own for its socket: the rule still holds and the first copy is
// still raised. That folder goes with the copy.
TEST_F(SingleInstanceTest, WithoutARuntimeFolderTheFirstCopyMakesItsOwnForTheSocket) {
  SingleInstance::Options options = OptionsFor("a/Dropwheel.dat");
  options.socketFolder.clear();
  SingleInstance::Outcome outcome;
  auto running = Claim(
      options, [] { return true; }, outcome);
  ASSERT_EQ(outcome, SingleInstance::Outcome::First);
  std::ifstream lock(LockOf("a/Dropwheel.dat"));
  std::string pid;
  std::string socketPath;
  std::getline(lock, pid);
  std::getline(lock, socketPath);
  EXPECT_EQ(pid, std::to_string(getpid()));
  ASSERT_TRUE(std::filesystem::exists(socketPath)) << socketPath;

  Claim(
      options, [] { return true; }, outcome);
  EXPECT_EQ(outcome, SingleInstance::Outcome::RaisedOther);
  running.reset();
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(socketPath).parent_path()));
}

// A holder killed outright releases the lock at once, even when it had forked a helper (as a
// message box is shown) that lives on: the helper holds neither the lock nor the socket, and the
// next start becomes the first copy without waiting.
TEST_F(SingleInstanceTest, AStartAfterTheHolderWasKilledBecomesTheFirstAtOnce) {
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t holder = fork();
  ASSERT_GE(holder, 0);
  if (holder == 0) {
    SingleInstance::Outcome outcome;
    long unused = 0;
    auto running = SingleInstance::Claim(
        OptionsFor("a/Dropwheel.dat"), [] { return true; }, outcome, unused);
    if (fork() == 0) {
      // The helper says it is ready only once fork has returned in it, that is after the fork
      // handlers ran: a helper the system has not yet run would still share the holder's lock.
      const std::string helperId = std::to_string(getpid()) + "\n";
      [[maybe_unused]] const ssize_t told = write(ready[1], helperId.data(), helperId.size());
      for (;;) pause();
    }
    for (;;) pause();
  }
  close(ready[1]);
  char text[32] = {};
  ASSERT_GT(read(ready[0], text, sizeof text - 1), 0);
  close(ready[0]);
  const pid_t helper = static_cast<pid_t>(std::strtol(text, nullptr, 10));
  kill(holder, SIGKILL);
  waitpid(holder, nullptr, 0);

  SingleInstance::Outcome outcome;
  auto next = Claim(
      OptionsFor("a/Dropwheel.dat"), [] { return true; }, outcome);
  kill(helper, SIGKILL);

  EXPECT_EQ(outcome, SingleInstance::Outcome::First);
  EXPECT_TRUE(m_waits.empty());
}

TEST_F(SingleInstanceTest, NoFolderForTheLockMeansAStartWithoutTheRule) {
  for (const std::filesystem::path& key : {std::filesystem::path(), m_folder / "missing/Dropwheel.dat"}) {
    SingleInstance::Options options = OptionsFor("a/Dropwheel.dat");
    options.key = key.empty() ? FileInFolder{} : KeyAt(key);
    SingleInstance::Outcome outcome;
    EXPECT_EQ(Claim(
                  options, [] { return true; }, outcome),
              nullptr)
        << key;
    EXPECT_EQ(outcome, SingleInstance::Outcome::Unavailable) << key;
  }
}

// Something else in the lock file's place could not keep a second copy out, and removing it could
// destroy what it is: no start becomes the first copy, and what stands there can be named.
TEST_F(SingleInstanceTest, ALockFileThatIsNotAPlainFileLetsNoCopyStartAndIsLeftAsItIs) {
  const std::filesystem::path lock = LockOf("a/Dropwheel.dat");
  WriteBytes(m_folder / "a/game", {});
  const struct {
    const char* kind;
    std::function<void()> make;
  } cases[] = {
      {"a folder", [&] { std::filesystem::create_directory(lock); }},
      {"a named pipe", [&] { ASSERT_EQ(mkfifo(lock.c_str(), 0600), 0); }},
      {"a symbolic link", [&] { std::filesystem::create_symlink(m_folder / "a/missing", lock); }},
      {"a symbolic link", [&] { std::filesystem::create_symlink(m_folder / "a/game", lock); }},
  };
  for (const auto& odd : cases) {
    SCOPED_TRACE(odd.kind);
    std::filesystem::remove(lock);
    odd.make();
    SingleInstance::Outcome outcome;
    EXPECT_EQ(Claim(
                  OptionsFor("a/Dropwheel.dat"), [] { return true; }, outcome),
              nullptr);
    EXPECT_EQ(outcome, SingleInstance::Outcome::LockNotAFile);
    EXPECT_EQ(SingleInstance::LockFileProblem(KeyAt(m_folder / "a/Dropwheel.dat")), odd.kind);
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::symlink_status(lock)));
  }
  EXPECT_TRUE(m_waits.empty());
  EXPECT_TRUE(std::filesystem::is_empty(m_folder / "a/game"));
}

// Files whose writes find the disk full.
class FullDisk : public PosixFileSystem {
 public:
  ssize_t Write(int, const void*, std::size_t) override {
    errno = ENOSPC;
    return -1;
  }
};

// A first copy whose data disk is full cannot write its lock file; a later start finds its socket
// all the same, by the key alone, and raises it at once instead of waiting its forty looks and then
// blaming it.
TEST_F(SingleInstanceTest, AFirstCopyThatCouldNotWriteItsLockFileIsRaisedAtOnce) {
  FullDisk full;
  SingleInstance::Options options = OptionsFor("a/Dropwheel.dat");
  options.files = &full;
  std::atomic<int> raised = 0;
  SingleInstance::Outcome first;
  auto running = Claim(
      options, [&] { return ++raised, true; }, first);
  ASSERT_EQ(first, SingleInstance::Outcome::First);
  ASSERT_EQ(std::filesystem::file_size(LockOf("a/Dropwheel.dat")), 0u) << "the full disk took the lines";

  SingleInstance::Outcome second;
  EXPECT_EQ(Claim(
                OptionsFor("a/Dropwheel.dat"), [] { return true; }, second),
            nullptr);
  EXPECT_EQ(second, SingleInstance::Outcome::RaisedOther);
  EXPECT_EQ(raised, 1);
  EXPECT_TRUE(m_waits.empty());
}

// $XDG_RUNTIME_DIR is used only when it is a real folder of the player's that only they may enter;
// otherwise another user could hold the lock and keep the game from starting.
TEST_F(SingleInstanceTest, TheRuntimeFolderIsThePlayersOwnAndPrivate) {
  const char* saved = std::getenv("XDG_RUNTIME_DIR");
  const std::optional<std::string> before = saved != nullptr ? std::optional<std::string>(saved) : std::nullopt;
  const std::filesystem::path fallback =
      std::filesystem::temp_directory_path() / ("dropwheel-" + std::to_string(getuid()));
  const std::filesystem::path good = m_folder / "good";
  std::filesystem::create_directory(good);
  chmod(good.c_str(), 0700);
  std::filesystem::create_directory(m_folder / "open");
  chmod((m_folder / "open").c_str(), 0755);
  std::filesystem::create_symlink(good, m_folder / "link");
  std::filesystem::create_directory(m_folder / "theirs");
  chmod((m_folder / "theirs").c_str(), 0700);
  ASSERT_EQ(geteuid(), 0u) << "another user's folder can only be made by root";
  ASSERT_EQ(chown((m_folder / "theirs").c_str(), 65534, 65534), 0);

  const struct {
    std::filesystem::path runtime;
    std::filesystem::path expected;
  } cases[] = {{good, good},
               {m_folder / "open", fallback},
               {m_folder / "link", fallback},
               {m_folder / "theirs", fallback},
               {"relative", fallback}};
  for (const auto& place : cases) {
    setenv("XDG_RUNTIME_DIR", place.runtime.c_str(), 1);
    EXPECT_EQ(SingleInstance::RuntimeFolder(), place.expected) << place.runtime;
  }
  if (before) {
    setenv("XDG_RUNTIME_DIR", before->c_str(), 1);
  } else {
    unsetenv("XDG_RUNTIME_DIR");
  }
}

}  // namespace

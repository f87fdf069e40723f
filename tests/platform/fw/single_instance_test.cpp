#include "platform/fw/single_instance.h"
#include "tests/support/temp_folder.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace {

class SingleInstanceTest : public testing::Test {
 protected:
  SingleInstance::Options OptionsFor(const std::string& key) {
    SingleInstance::Options options;
    options.key = key;
    options.folder = m_folder;
    options.wait = [this](uint32_t ms) { m_waits.push_back(ms); };
    return options;
  }

  std::unique_ptr<SingleInstance> Claim(const SingleInstance::Options& options, std::function<bool()> raise,
                                        SingleInstance::Outcome& outcome) {
    return SingleInstance::Claim(options, std::move(raise), outcome, m_holder);
  }

  std::filesystem::path Named(const std::string& key, const char* suffix) const {
    return m_folder / (SingleInstance::KeyOf(key) + suffix);
  }

  // A copy that holds the lock and whose socket is there, as a stopped or hung program leaves
  // them: it never accepts a connection. The backlog is filled when asked, as a copy stopped long
  // enough for later starts to pile up leaves it.
  void HoldLikeAStoppedCopy(const std::string& key, bool fullBacklog) {
    m_lockFd = open(Named(key, ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_GE(m_lockFd, 0);
    ASSERT_EQ(flock(m_lockFd, LOCK_EX | LOCK_NB), 0);
    ASSERT_EQ(write(m_lockFd, "4242\n", 5), 5);
    m_listenFd = Listen(Named(key, ".sock"), fullBacklog ? 0 : 64);
    while (fullBacklog) {
      const int client = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
      sockaddr_un address = Address(Named(key, ".sock"));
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
      OptionsFor("/home/a/.local/share/dropwheel/Dropwheel.dat"), [&] { return ++raised, true; }, first);
  ASSERT_EQ(first, SingleInstance::Outcome::First);
  ASSERT_NE(running, nullptr);

  SingleInstance::Outcome second;
  auto other = Claim(
      OptionsFor("/home/a/.local/share/dropwheel/Dropwheel.dat"), [] { return true; }, second);
  EXPECT_EQ(second, SingleInstance::Outcome::RaisedOther);
  EXPECT_EQ(other, nullptr);
  EXPECT_EQ(raised, 1);
  EXPECT_TRUE(m_waits.empty());
}

TEST_F(SingleInstanceTest, ASecondStartLooksAgainUntilTheFirstShowsItsWindow) {
  std::atomic<int> asked = 0;
  SingleInstance::Outcome first;
  auto running = Claim(
      OptionsFor("/a/Dropwheel.dat"), [&] { return ++asked >= 3; }, first);
  ASSERT_EQ(first, SingleInstance::Outcome::First);

  SingleInstance::Outcome second;
  Claim(
      OptionsFor("/a/Dropwheel.dat"), [] { return true; }, second);
  EXPECT_EQ(second, SingleInstance::Outcome::RaisedOther);
  EXPECT_EQ(asked, 3);
  EXPECT_EQ(m_waits, (std::vector<uint32_t>{250, 250}));
}

TEST_F(SingleInstanceTest, AFirstCopyThatNeverShowsAWindowIsNamedAfterFortyLooks) {
  std::atomic<int> asked = 0;
  SingleInstance::Outcome first;
  auto running = Claim(
      OptionsFor("/a/Dropwheel.dat"), [&] { return ++asked, false; }, first);
  ASSERT_EQ(first, SingleInstance::Outcome::First);

  SingleInstance::Outcome second;
  EXPECT_EQ(Claim(
                OptionsFor("/a/Dropwheel.dat"), [] { return true; }, second),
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
    HoldLikeAStoppedCopy("/a/Dropwheel.dat", fullBacklog);
    m_waits.clear();
    SingleInstance::Options options = OptionsFor("/a/Dropwheel.dat");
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
    std::filesystem::remove(Named("/a/Dropwheel.dat", ".sock"));
  }
}

// A copy that crashed leaves its socket file behind, but not its lock.
TEST_F(SingleInstanceTest, AStartAfterACrashTakesOverTheStaleSocket) {
  close(Listen(Named("/a/Dropwheel.dat", ".sock"), 1));
  close(open(Named("/a/Dropwheel.dat", ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600));
  SingleInstance::Outcome outcome;
  auto running = Claim(
      OptionsFor("/a/Dropwheel.dat"), [] { return true; }, outcome);
  ASSERT_EQ(outcome, SingleInstance::Outcome::First);

  Claim(
      OptionsFor("/a/Dropwheel.dat"), [] { return true; }, outcome);
  EXPECT_EQ(outcome, SingleInstance::Outcome::RaisedOther);
}

TEST_F(SingleInstanceTest, AStartAfterTheFirstEndedBecomesTheFirst) {
  SingleInstance::Outcome outcome;
  auto running = Claim(
      OptionsFor("/a/Dropwheel.dat"), [] { return true; }, outcome);
  ASSERT_EQ(outcome, SingleInstance::Outcome::First);
  running.reset();

  auto next = Claim(
      OptionsFor("/a/Dropwheel.dat"), [] { return true; }, outcome);
  EXPECT_EQ(outcome, SingleInstance::Outcome::First);
  EXPECT_NE(next, nullptr);
}

TEST_F(SingleInstanceTest, CopiesWithDifferentSavedGamesRunSideBySide) {
  SingleInstance::Outcome one;
  SingleInstance::Outcome two;
  auto a = Claim(
      OptionsFor("/home/a/Dropwheel.dat"), [] { return true; }, one);
  auto b = Claim(
      OptionsFor("/home/b/Dropwheel.dat"), [] { return true; }, two);
  EXPECT_EQ(one, SingleInstance::Outcome::First);
  EXPECT_EQ(two, SingleInstance::Outcome::First);
  EXPECT_NE(SingleInstance::KeyOf("/home/a/Dropwheel.dat"), SingleInstance::KeyOf("/home/b/Dropwheel.dat"));
}

TEST_F(SingleInstanceTest, NoUsableFolderMeansAStartWithoutTheRule) {
  SingleInstance::Options options = OptionsFor("/a/Dropwheel.dat");
  options.folder = m_folder / std::string(120, 'x');  // too long for a socket's name
  SingleInstance::Outcome outcome;
  EXPECT_EQ(Claim(
                options, [] { return true; }, outcome),
            nullptr);
  EXPECT_EQ(outcome, SingleInstance::Outcome::Unavailable);
  options.folder.clear();
  EXPECT_EQ(Claim(
                options, [] { return true; }, outcome),
            nullptr);
  EXPECT_EQ(outcome, SingleInstance::Outcome::Unavailable);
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

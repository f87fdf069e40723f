// The real program in a real X server: Xvfb, driven by real key presses from xdotool.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "persist/saved_game.h"

extern char** environ;

namespace {

using namespace std::chrono_literals;

pid_t Spawn(const std::vector<std::string>& arguments, const std::vector<std::string>& extraEnvironment) {
  std::vector<std::string> environment(extraEnvironment);
  for (char** variable = environ; *variable != nullptr; ++variable) environment.emplace_back(*variable);
  std::vector<char*> argv;
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  std::vector<char*> envp;
  for (const std::string& variable : environment) envp.push_back(const_cast<char*>(variable.c_str()));
  envp.push_back(nullptr);
  pid_t pid = -1;
  if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), envp.data()) != 0) return -1;
  return pid;
}

// The output of a command, and whether it ended with status 0.
bool Capture(const std::string& command, std::string& output) {
  output.clear();
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return false;
  char buffer[4096];
  for (size_t got; (got = fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, got);
  return pclose(pipe) == 0;
}

// Polls a condition of a real external process, up to a deadline.
template <class Condition>
bool WaitFor(Condition condition, std::chrono::milliseconds deadline = 10s) {
  const auto end = std::chrono::steady_clock::now() + deadline;
  while (std::chrono::steady_clock::now() < end) {
    if (condition()) return true;
    std::this_thread::sleep_for(50ms);
  }
  return condition();
}

bool Exited(pid_t pid, int& status) { return waitpid(pid, &status, WNOHANG) == pid; }

// Colours compared as the program draws them: in 5-6-5.
uint16_t To565(uint32_t rgb) {
  return static_cast<uint16_t>(((rgb >> 19) & 0x1F) << 11 | ((rgb >> 10) & 0x3F) << 5 | ((rgb >> 3) & 0x1F));
}

uint32_t BigEndian32(const std::string& bytes, size_t offset) {
  uint32_t value = 0;
  for (size_t i = 0; i < 4; ++i) value = value << 8 | static_cast<uint8_t>(bytes[offset + i]);
  return value;
}

// The colour (0xRRGGBB) at (x, y) of a window dump in X's window-dump format at 32 bits per pixel;
// nothing for anything else.
std::optional<uint32_t> DumpedPixel(const std::string& dump, int x, int y) {
  if (dump.size() < 100) return std::nullopt;
  const uint32_t headerSize = BigEndian32(dump, 0);
  const uint32_t width = BigEndian32(dump, 16);
  const uint32_t height = BigEndian32(dump, 20);
  const uint32_t byteOrder = BigEndian32(dump, 28);
  const uint32_t bitsPerPixel = BigEndian32(dump, 44);
  const uint32_t bytesPerLine = BigEndian32(dump, 48);
  const uint32_t colours = BigEndian32(dump, 76);
  if (bitsPerPixel != 32 || x < 0 || y < 0 || static_cast<uint32_t>(x) >= width || static_cast<uint32_t>(y) >= height) {
    return std::nullopt;
  }
  const size_t at = headerSize + size_t{colours} * 12 + size_t(y) * bytesPerLine + size_t(x) * 4;
  if (at + 4 > dump.size()) return std::nullopt;
  uint32_t value = 0;
  for (size_t i = 0; i < 4; ++i) {
    const auto byte = static_cast<uint8_t>(dump[at + (byteOrder == 0 ? 3 - i : i)]);
    value = value << 8 | byte;
  }
  return value & 0xFFFFFF;
}

class XvfbTest : public testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/dropwheel-xvfb-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    m_folder = pattern;
    // A copy of its own, so that the saved game lands in this folder, beside the executable.
    std::filesystem::copy_file(DROPWHEEL_PATH, m_folder / "dropwheel");
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    m_xvfb = Spawn({"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", "800x700x24", "-nolisten", "tcp"}, {});
    close(fds[1]);
    ASSERT_GT(m_xvfb, 0) << "Xvfb (Debian's xvfb) is needed";
    // Xvfb writes the display's number and a newline once it accepts clients.
    std::string number;
    char c = 0;
    while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    ASSERT_FALSE(number.empty()) << "Xvfb did not start";
    m_display = ":" + number;
  }

  void TearDown() override {
    for (pid_t pid : {m_program, m_xvfb}) {
      if (pid > 0) {
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
      }
    }
    std::filesystem::remove_all(m_folder);
  }

  // In a sanitizer build the program's leak check stays off here: on X11, SDL's desktop-bus and
  // X libraries leave blocks at exit whose allocation stacks the fast unwinder cannot trace back
  // to them, so they cannot be told apart from the program's own. The program tests run the same
  // code in-process with the leak check on.
  pid_t StartProgram() {
    return Spawn({(m_folder / "dropwheel").string()}, {"DISPLAY=" + m_display, "XDG_RUNTIME_DIR=" + m_folder.string(),
                                                      "SDL_VIDEODRIVER=x11", "LSAN_OPTIONS=detect_leaks=0"});
  }

  // The colour the window shows at (x, y), as the X server has it.
  std::optional<uint32_t> ShownPixel(const std::string& window, int x, int y) {
    std::string dump;
    if (!Capture("DISPLAY=" + m_display + " xwd -silent -id " + window, dump)) return std::nullopt;
    return DumpedPixel(dump, x, y);
  }

  bool Xdotool(const std::string& arguments, std::string& output) {
    return Capture("DISPLAY=" + m_display + " xdotool " + arguments + " 2>/dev/null", output);
  }

  std::string FindWindow() {
    std::string window;
    WaitFor([&] { return Xdotool("search --name '^Dropwheel$'", window) && !window.empty(); });
    return window.substr(0, window.find('\n'));
  }

  std::filesystem::path m_folder;
  std::string m_display;
  pid_t m_xvfb = -1;
  pid_t m_program = -1;
};

TEST_F(XvfbTest, KeysPlayTheGameAndExitSavesIt) {
  m_program = StartProgram();
  ASSERT_GT(m_program, 0);
  const std::string window = FindWindow();
  ASSERT_FALSE(window.empty()) << "no window titled Dropwheel";
  std::string ignored;
  // No window manager: the focus is moved by hand, once the window is mapped.
  ASSERT_TRUE(WaitFor([&] { return Xdotool("windowfocus --sync " + window, ignored); }));

  // A second start raises the first and ends.
  const pid_t second = StartProgram();
  int status = -1;
  ASSERT_TRUE(WaitFor([&] { return Exited(second, status); })) << "the second start did not end";
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

  // New; once the well's frame shows, the game runs: two steps left, then Exit from the menu
  // (F2, Down to "Exit", Enter).
  constexpr uint16_t FrameGrey = 0xE71C;  // (224, 224, 224): the middle of the well's bevel, at (22, 300)
  const auto bevelShown = [&] {
    const std::optional<uint32_t> colour = ShownPixel(window, 22, 300);
    return colour && To565(*colour) == FrameGrey;
  };
  EXPECT_FALSE(bevelShown());
  ASSERT_TRUE(Xdotool("key F1", ignored));
  ASSERT_TRUE(WaitFor(bevelShown)) << "New started no game: the bevel shows "
                                   << std::hex << ShownPixel(window, 22, 300).value_or(0);
  ASSERT_TRUE(Xdotool("key --delay 100 Left Left", ignored));
  ASSERT_TRUE(Xdotool("key --delay 150 F2 Down Return", ignored));
  ASSERT_TRUE(WaitFor([&] { return Exited(m_program, status); })) << "Exit did not end the program";
  m_program = -1;
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

  std::ifstream file(m_folder / "Dropwheel.dat", std::ios::binary);
  const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  const DecodedSavedGame saved = DecodeSavedGame(bytes);
  ASSERT_TRUE(saved.game.has_value()) << "no game was saved (" << bytes.size() << " bytes)";
  EXPECT_EQ(saved.game->level, 1);
  EXPECT_EQ(saved.game->current.x, 4 - 2) << "the piece entered at column 4 and went two steps left";
}

}  // namespace

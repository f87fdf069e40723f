// The real program in a real X server: Xvfb, driven by real key presses from xdotool.
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "persist/saved_game.h"
#include "tests/support/x_session.h"

namespace {

bool Exited(pid_t pid, int& status) { return waitpid(pid, &status, WNOHANG) == pid; }

std::vector<uint8_t> ReadFile(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Colours compared as the program draws them: in 5-6-5.
uint16_t To565(uint32_t rgb) {
  return static_cast<uint16_t>(((rgb >> 19) & 0x1F) << 11 | ((rgb >> 10) & 0x3F) << 5 | ((rgb >> 3) & 0x1F));
}

class XvfbTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(m_display.Name().empty()) << "Xvfb (Debian's xvfb) did not start";
    char pattern[] = "/tmp/dropwheel-xvfb-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    m_folder = pattern;
    // A copy of its own, so that the saved game lands in this folder, beside the executable.
    std::filesystem::copy_file(DROPWHEEL_PATH, m_folder / "dropwheel");
  }

  void TearDown() override {
    if (m_program > 0) {
      kill(m_program, SIGTERM);
      waitpid(m_program, nullptr, 0);
    }
    std::filesystem::remove_all(m_folder);
  }

  // In a sanitizer build the program's leak check stays off here: on X11, SDL's desktop-bus and
  // X libraries leave blocks at exit whose allocation stacks the fast unwinder cannot trace back
  // to them, so they cannot be told apart from the program's own. The program tests run the same
  // code in-process with the leak check on.
  pid_t StartProgram() {
    return Spawn({(m_folder / "dropwheel").string()},
                 {"DISPLAY=" + m_display.Name(), "XDG_RUNTIME_DIR=" + m_folder.string(), "SDL_VIDEODRIVER=x11",
                  "LSAN_OPTIONS=detect_leaks=0"});
  }

  // The colour the window shows at (x, y), as the X server has it.
  std::optional<uint32_t> ShownPixel(const std::string& window, int x, int y) {
    const std::optional<WindowPixels> pixels = WindowPixels::Take(m_display, window);
    return pixels ? pixels->At(x, y) : std::nullopt;
  }

  VirtualDisplay m_display;
  std::filesystem::path m_folder;
  pid_t m_program = -1;
};

TEST_F(XvfbTest, KeysPlayTheGameAndExitSavesIt) {
  m_program = StartProgram();
  ASSERT_GT(m_program, 0);
  const std::string window = m_display.FindWindow("Dropwheel");
  ASSERT_FALSE(window.empty()) << "no window titled Dropwheel";
  // No window manager: the focus is moved by hand, once the window is mapped.
  ASSERT_TRUE(WaitFor([&] { return m_display.Xdotool("windowfocus --sync " + window); }));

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
  ASSERT_TRUE(m_display.Xdotool("key F1"));
  ASSERT_TRUE(WaitFor(bevelShown)) << "New started no game: the bevel shows " << std::hex
                                   << ShownPixel(window, 22, 300).value_or(0);
  ASSERT_TRUE(m_display.Xdotool("key --delay 100 Left Left"));
  ASSERT_TRUE(m_display.Xdotool("key --delay 150 F2 Down Return"));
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

// Two copies installed in different places, for one player: they share one saved game in the
// player's data folder, so the second start raises the first instead of running beside it. The
// terminal that started the first is then closed (SIGHUP): the game it was playing is kept.
TEST_F(XvfbTest, TwoInstalledCopiesShareOneSavedGameAndAHangUpKeepsIt) {
  const std::filesystem::path run = m_folder / "run";
  std::filesystem::create_directories(run);
  std::filesystem::permissions(run, std::filesystem::perms::owner_all);
  for (const char* copy : {"a/bin", "b/bin"}) {
    std::filesystem::create_directories(m_folder / copy);
    std::filesystem::copy_file(DROPWHEEL_PATH, m_folder / copy / "dropwheel");
  }
  const auto start = [&](const char* copy) {
    return Spawn(
        {(m_folder / copy / "dropwheel").string()},
        {"DISPLAY=" + m_display.Name(), "XDG_RUNTIME_DIR=" + run.string(),
         "XDG_DATA_HOME=" + (m_folder / "data").string(), "SDL_VIDEODRIVER=x11", "LSAN_OPTIONS=detect_leaks=0"});
  };
  m_program = start("a/bin");
  ASSERT_GT(m_program, 0);
  const std::string window = m_display.FindWindow("Dropwheel");
  ASSERT_FALSE(window.empty()) << "no window titled Dropwheel";
  ASSERT_TRUE(WaitFor([&] { return m_display.Xdotool("windowfocus --sync " + window); }));

  const pid_t second = start("b/bin");
  int status = -1;
  ASSERT_TRUE(WaitFor([&] { return Exited(second, status); })) << "the second copy runs beside the first";
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(m_display.WindowsTitled("Dropwheel").size(), 1u);

  ASSERT_TRUE(m_display.Xdotool("key F1"));
  ASSERT_TRUE(WaitFor([&] {
    const std::optional<WindowPixels> pixels = WindowPixels::Take(m_display, window);
    const std::optional<uint32_t> bevel = pixels ? pixels->At(22, 300) : std::nullopt;
    return bevel && To565(*bevel) == 0xE71C;
  })) << "New started no game";
  ASSERT_EQ(kill(m_program, SIGHUP), 0);
  ASSERT_TRUE(WaitFor([&] { return Exited(m_program, status); })) << "SIGHUP did not end the program";
  m_program = -1;
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;

  EXPECT_TRUE(DecodeSavedGame(ReadFile(m_folder / "data/dropwheel/Dropwheel.dat")).game.has_value())
      << "the game was not saved in the shared data folder";
  EXPECT_FALSE(std::filesystem::exists(m_folder / "a/bin/Dropwheel.dat"));
}

// The display goes away under a running game (Xlib then ends the process itself): the game is
// saved all the same, and nothing runs on destroyed objects on the way out.
TEST_F(XvfbTest, TheDisplayGoingAwayKeepsTheGame) {
  m_program = StartProgram();
  ASSERT_GT(m_program, 0);
  const std::string window = m_display.FindWindow("Dropwheel");
  ASSERT_FALSE(window.empty()) << "no window titled Dropwheel";
  ASSERT_TRUE(WaitFor([&] { return m_display.Xdotool("windowfocus --sync " + window); }));
  ASSERT_TRUE(m_display.Xdotool("key F1"));
  ASSERT_TRUE(WaitFor([&] {
    const std::optional<uint32_t> bevel = ShownPixel(window, 22, 300);
    return bevel && To565(*bevel) == 0xE71C;
  })) << "New started no game";

  m_display.Stop();
  int status = -1;
  ASSERT_TRUE(WaitFor([&] { return Exited(m_program, status); })) << "the program outlived its display";
  m_program = -1;
  EXPECT_TRUE(WIFEXITED(status)) << "status " << status;
  EXPECT_TRUE(DecodeSavedGame(ReadFile(m_folder / "Dropwheel.dat")).game.has_value()) << "the game was lost";
}

}  // namespace

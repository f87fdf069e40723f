// The real program in a real X server: Xvfb, driven by real key presses from xdotool.
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "persist/saved_game.h"
#include "tests/persist/saved_game_fixture.h"
#include "tests/shell/silent_sound_server.h"
#include "tests/support/run_command.h"
#include "tests/support/temp_folder.h"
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
  explicit XvfbTest(const std::string& screen = "1920x1080x24") : m_display(screen) {}

  void SetUp() override {
    ASSERT_FALSE(m_display.Name().empty()) << "Xvfb (Debian's xvfb) did not start";
    // A copy of its own, so that the saved game lands in this folder, beside the executable.
    std::filesystem::copy_file(DROPWHEEL_PATH, m_folder / "dropwheel");
  }

  void TearDown() override {
    if (m_program > 0) {
      kill(m_program, SIGTERM);
      waitpid(m_program, nullptr, 0);
    }
  }

  // In a sanitizer build the program's leak check stays off here: on X11, SDL's desktop-bus and
  // X libraries leave blocks at exit whose allocation stacks the fast unwinder cannot trace back
  // to them, so they cannot be told apart from the program's own. The program tests run the same
  // code in-process with the leak check on.
  // Without a sound device of the test's choosing, SDL's disk driver writes the program's sound
  // into a file of this folder, in real time.
  // Variables of the test's own come first, and so before those set here.
  pid_t StartProgram(std::vector<std::string> environment = {}) {
    environment.insert(environment.end(), {"DISPLAY=" + m_display.Name(), "XDG_RUNTIME_DIR=" + m_folder.string(),
                                           "SDL_VIDEODRIVER=x11", "LSAN_OPTIONS=detect_leaks=0", "SDL_AUDIODRIVER=disk",
                                           "SDL_DISKAUDIOFILE=" + SoundFile().string()});
    return Spawn({(m_folder / "dropwheel").string()}, environment, (m_folder / "stderr").string());
  }

  std::string StandardError() const {
    const std::vector<uint8_t> bytes = ReadFile(m_folder / "stderr");
    return {bytes.begin(), bytes.end()};
  }

  std::filesystem::path SoundFile() const { return m_folder / "sound.raw"; }

  // The 16-bit samples the program has played so far, from the first one on.
  std::vector<int16_t> Samples(std::size_t first = 0) const {
    const std::vector<uint8_t> bytes = ReadFile(SoundFile());
    std::vector<int16_t> samples;
    for (std::size_t i = 2 * first; i + 1 < bytes.size(); i += 2) {
      samples.push_back(static_cast<int16_t>(bytes[i] | bytes[i + 1] << 8));
    }
    return samples;
  }

  static bool Silent(const std::vector<int16_t>& samples) {
    return std::all_of(samples.begin(), samples.end(), [](int16_t sample) { return sample == 0; });
  }

  // The colour the window shows at (x, y), as the X server has it.
  std::optional<uint32_t> ShownPixel(const std::string& window, int x, int y) {
    const std::optional<WindowPixels> pixels = WindowPixels::Take(m_display, window);
    return pixels ? pixels->At(x, y) : std::nullopt;
  }

  // Starts the program and gives its window the keyboard focus; the window's id.
  std::string StartFocused(const std::vector<std::string>& environment = {}) {
    m_program = StartProgram(environment);
    EXPECT_GT(m_program, 0);
    const std::string window = m_display.FindWindow("Dropwheel");
    EXPECT_FALSE(window.empty()) << "no window titled Dropwheel; " << m_display.Diagnosis();
    // No window manager: the focus is moved by hand, once the window is mapped.
    EXPECT_TRUE(WaitFor([&] { return m_display.Xdotool("windowfocus --sync " + window); }));
    return window;
  }

  // Starts openbox, then the program under it; the program's window, empty when either failed.
  std::string StartManaged() {
    m_manager.emplace(m_display);
    EXPECT_TRUE(m_manager->Running()) << "openbox did not start";
    if (!m_manager->Running()) return "";
    m_program = StartProgram();
    EXPECT_GT(m_program, 0);
    const std::string window = m_display.FindWindow("Dropwheel");
    EXPECT_FALSE(window.empty()) << "no window titled Dropwheel; " << m_display.Diagnosis();
    return window;
  }

  // Keys go where the X server's focus is, which the window manager moves some time after it
  // makes the window active. Whether the window has it.
  bool Activated(const std::string& window) {
    return WaitFor([&] {
      std::string focus;
      return m_display.Xdotool("windowactivate --sync " + window) && m_display.Xdotool("getwindowfocus", &focus) &&
             focus.substr(0, focus.find('\n')) == window;
    });
  }

  // Whether the well's frame shows: (224, 224, 224), the middle of its bevel at (22, 300).
  bool BevelShown(const std::string& window) {
    constexpr uint16_t FrameGrey = 0xE71C;
    const std::optional<uint32_t> colour = ShownPixel(window, 22, 300);
    return colour && To565(*colour) == FrameGrey;
  }

  // Presses the key and waits until the window's picture changes: that the program has taken a
  // key that shows (a resume, a drop, a move), before the next one comes.
  bool PressedAndShown(const std::string& window, const std::string& key) {
    const std::optional<WindowPixels> before = WindowPixels::Take(m_display, window);
    return before && m_display.Xdotool("key " + key) && WaitFor([&] {
             const std::optional<WindowPixels> now = WindowPixels::Take(m_display, window);
             return now && !(*now == *before);
           });
  }

  // Exit from the menu as a player does it with keys: F2 opens the menu, and once it shows, Up
  // goes round to "Exit" and Enter chooses it.
  void ExitByKeys(const std::string& window) {
    ASSERT_TRUE(m_display.Xdotool("key F2"));
    ASSERT_TRUE(WaitFor([&] { return GameMenuShown(m_display, window); })) << "F2 opened no menu";
    ASSERT_TRUE(m_display.Xdotool("key Up Return"));
  }

  // Waits for the program to end by itself; its exit status.
  int Ended() {
    int status = -1;
    EXPECT_TRUE(WaitFor([&] { return Exited(m_program, status); })) << "Exit did not end the program";
    m_program = -1;
    return status;
  }

  DecodedSavedGame SavedGame() const {
    std::ifstream file(m_folder / "Dropwheel.dat", std::ios::binary);
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    return DecodeSavedGame(bytes);
  }

  VirtualDisplay m_display;
  std::optional<WindowManager> m_manager;  // under a window manager, from StartManaged on
  TempFolder m_temp;
  std::filesystem::path m_folder = m_temp.Path();
  pid_t m_program = -1;
};

TEST_F(XvfbTest, KeysPlayTheGameAndExitSavesIt) {
  const std::string window = StartFocused();
  ASSERT_FALSE(window.empty());

  // A second start raises the first and ends.
  const pid_t second = StartProgram();
  int status = -1;
  ASSERT_TRUE(WaitFor([&] { return Exited(second, status); })) << "the second start did not end";
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

  // New; once the well's frame shows, the game runs: two steps left, then Exit from the menu
  // (F2, Up round to "Exit", Enter).
  EXPECT_FALSE(BevelShown(window));
  ASSERT_TRUE(m_display.Xdotool("key F1"));
  ASSERT_TRUE(WaitFor([&] { return BevelShown(window); }))
      << "New started no game: the bevel shows " << std::hex << ShownPixel(window, 22, 300).value_or(0);
  ASSERT_TRUE(m_display.Xdotool("key Left Left"));
  ExitByKeys(window);
  status = Ended();
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

  const DecodedSavedGame saved = SavedGame();
  ASSERT_TRUE(saved.game.has_value()) << "no game was saved";
  EXPECT_EQ(saved.game->level, 1);
  EXPECT_EQ(saved.game->current.x, 4 - 2) << "the piece entered at column 4 and went two steps left";
}

// The left side of the well's bevel, one cell wide, at the height y of the window: its rings, from
// the outermost, grow lighter in steps of 32 up to 224 and darker again to the innermost, each
// drawn `zoom` pixels wide from x on. False, with what differs in `why`, when it is not there.
bool ShowsTheBevelMagnified(const WindowPixels& pixels, int x, int y, int cellSize, int zoom, std::string& why) {
  for (int ring = 0; ring < cellSize; ++ring) {
    const int level = 32 * std::min({ring, 7, cellSize - 1 - ring});
    const uint16_t grey = To565(static_cast<uint32_t>(level << 16 | level << 8 | level));
    for (int i = 0; i < zoom; ++i) {
      const std::optional<uint32_t> shown = pixels.At(x + zoom * ring + i, y);
      if (!shown || To565(*shown) != grey) {
        why = "ring " + std::to_string(ring) + " at x " + std::to_string(x + zoom * ring + i) + " shows " +
              (shown ? std::to_string(*shown) : "nothing");
        return false;
      }
    }
  }
  return true;
}

// Under a window manager the player resizes the window, then makes it fill the screen and back with
// F11 and Alt+Enter: the picture follows, magnified twice with the well's cells 36 pixels wide.
TEST_F(XvfbTest, TheGameGrowsWithItsWindowAndFillsTheScreen) {
  const std::string window = StartManaged();
  ASSERT_FALSE(window.empty());
  ASSERT_TRUE(Activated(window)) << "the window manager gave the window no focus";
  // The first frame shows once the program has started.
  constexpr uint16_t BarColour = 0x1906;  // (24, 32, 48): the soft-key bar
  ASSERT_TRUE(WaitFor([&] { return To565(ShownPixel(window, 5, 630).value_or(0)) == BarColour; }));
  EXPECT_EQ(m_display.WindowSize(window), std::pair(480, 640)) << "the phone's size fits a 1080-line screen once";
  ASSERT_TRUE(m_display.Xdotool("key F1"));  // New: the well's bevel shows

  // Where the bevel's left side is, for each window size: 1280 x 1024 is magnified twice into a
  // 640 x 512 screen, whose 640 x 460 view lies (18-pixel cells, the well 132 from the left);
  // 1920 x 1080 is twice 960 x 540, the well 292 from the left.
  struct Sight {
    std::pair<int, int> size;
    int bevelX, cellSize, zoom;
  };
  const auto shows = [&](const Sight& sight) {
    std::string why = "no window dump";
    const bool shown = WaitFor([&] {
      const std::optional<WindowPixels> pixels = WindowPixels::Take(m_display, window);
      return m_display.WindowSize(window) == sight.size && pixels &&
             ShowsTheBevelMagnified(*pixels, sight.bevelX, 240, sight.cellSize, sight.zoom, why);
    });
    return shown ? testing::AssertionSuccess()
                 : testing::AssertionFailure() << "at " << sight.size.first << "x" << sight.size.second << ": " << why;
  };
  const Sight phone{{480, 640}, 10, 25, 1};
  const Sight resized{{1280, 1024}, 2 * 132, 18, 2};
  const Sight fullscreen{{1920, 1080}, 2 * 292, 18, 2};
  EXPECT_TRUE(shows(phone));
  ASSERT_TRUE(m_display.Xdotool("windowsize --sync " + window + " 1280 1024"));
  EXPECT_TRUE(shows(resized));
  ASSERT_TRUE(m_display.Xdotool("key F11"));
  EXPECT_TRUE(shows(fullscreen));
  ASSERT_TRUE(m_display.Xdotool("key F11"));
  EXPECT_TRUE(shows(resized));
  ASSERT_TRUE(m_display.Xdotool("key alt+Return"));
  EXPECT_TRUE(shows(fullscreen));
  ASSERT_TRUE(m_display.Xdotool("key alt+Return"));
  EXPECT_TRUE(shows(resized));
}

// An old laptop's or a small virtual machine's 800 x 600 screen, lower than the phone's 640 rows.
class SmallScreenTest : public XvfbTest {
 protected:
  explicit SmallScreenTest(const std::string& screen = "800x600x24") : XvfbTest(screen) {}

  // The whole numbers that the command printed, in order.
  static std::vector<int> Numbers(const std::string& command) {
    std::istringstream printed(RunCommand(command).out);
    std::vector<int> numbers;
    for (std::string word; printed >> word;) numbers.push_back(std::atoi(word.c_str()));
    return numbers;
  }

  // Waits until the window manager has framed the window and the place is as asked: the frame's
  // left, right, top and bottom, and the client's x, y, width and height on the screen.
  template <class Placed>
  bool WaitForFramedPlace(const std::string& window, Placed placed, std::vector<int>& frame, std::vector<int>& client) {
    const std::string on = "DISPLAY=" + m_display.Name() + " ";
    return WaitFor([&] {
      frame = Numbers(on + "xprop -id " + window + " _NET_FRAME_EXTENTS 2>/dev/null | sed 's/.*= //; s/,/ /g'");
      client = Numbers(on + "xwininfo -id " + window +
                       " 2>/dev/null | sed -n 's/^ *\\(Absolute upper-left [XY]\\|Width\\|Height\\): *//p'");
      return frame.size() == 4 && client.size() == 4 && placed(frame, client);
    });
  }
};

// The first window, framed by the window manager, lies whole on the screen: its title bar, the
// whole picture (the well's bevel once a game runs) and both soft keys of the bar at its bottom.
TEST_F(SmallScreenTest, TheFirstWindowFitsTheScreenWithItsFrameAndShowsBothSoftKeys) {
  const std::string window = StartManaged();
  ASSERT_FALSE(window.empty());
  std::vector<int> frame;
  std::vector<int> client;
  ASSERT_TRUE(WaitForFramedPlace(
      window, [](const std::vector<int>& f, const std::vector<int>& c) { return c[3] < 640 && c[1] >= f[2]; }, frame,
      client))
      << "the window is not framed, lower than the phone's size and below the screen's top edge";
  EXPECT_GE(client[0] - frame[0], 0);
  EXPECT_GE(client[1] - frame[2], 0) << "the title bar is above the screen";
  EXPECT_LE(client[0] + client[2] + frame[1], 800);
  EXPECT_LE(client[1] + client[3] + frame[3], 600) << "the window's bottom is below the screen";
  EXPECT_EQ(client[2], 480);
  EXPECT_GE(client[3], 520 + 52) << "the picture's 520 rows and the bar do not both fit";

  constexpr uint16_t BarColour = 0x1906;     // (24, 32, 48): the soft-key bar
  const int barY = client[3] - 26;           // the middle of the bar's 52 rows
  for (const int x : {20, 220, 260, 460}) {  // beside the labels "New" and "Menu"
    EXPECT_TRUE(WaitFor([&] { return To565(ShownPixel(window, x, barY).value_or(0)) == BarColour; }))
        << "the bar does not show at (" << x << ", " << barY << ")";
  }
  ASSERT_TRUE(Activated(window)) << "the window manager gave the window no focus";
  ASSERT_TRUE(m_display.Xdotool("key F1"));
  EXPECT_TRUE(WaitFor([&] { return BevelShown(window); })) << "New shows no well";
}

// A 320 x 240 screen, smaller than the window's least size with a frame around it.
class TinyScreenTest : public SmallScreenTest {
 protected:
  TinyScreenTest() : SmallScreenTest("320x240x24") {}
};

// The window's least size gives way to the screen: the whole window, framed, stays on it, and so
// does the soft-key bar at its bottom.
TEST_F(TinyScreenTest, TheWholeWindowAndItsSoftKeyBarStayOnTheScreen) {
  const std::string window = StartManaged();
  ASSERT_FALSE(window.empty());
  std::vector<int> frame;
  std::vector<int> client;
  const auto onTheScreen = [](const std::vector<int>& f, const std::vector<int>& c) {
    return c[0] - f[0] >= 0 && c[1] - f[2] >= 0 && c[0] + c[2] + f[1] <= 320 && c[1] + c[3] + f[3] <= 240;
  };
  ASSERT_TRUE(WaitForFramedPlace(window, onTheScreen, frame, client))
      << "the framed window does not fit the screen: the client is " << client[2] << " x " << client[3] << " at "
      << client[0] << ", " << client[1];
  constexpr uint16_t BarColour = 0x1906;  // (24, 32, 48): the soft-key bar
  for (const int x : {4, client[2] - 4}) {
    EXPECT_TRUE(WaitFor([&] { return To565(ShownPixel(window, x, client[3] - 4).value_or(0)) == BarColour; }))
        << "the bar does not show at (" << x << ", " << client[3] - 4 << ")";
  }
}

TEST_F(XvfbTest, TheMousePlaysTheGameByItsGesturesAndItsSoftKeys) {
  const std::string window = StartFocused();
  ASSERT_FALSE(window.empty());
  // "New" by a click; then a drag two cells to the left over the game, and "Menu", "Exit".
  const std::string at = "mousemove --window " + window + " ";
  ASSERT_TRUE(m_display.Xdotool(at + "120 614 click 1"));
  ASSERT_TRUE(WaitFor([&] { return BevelShown(window); })) << "the click on New started no game";
  ASSERT_TRUE(m_display.Xdotool(at + "240 300 mousedown 1 " + at + "215 302 " + at + "190 304 mouseup 1"));
  ASSERT_TRUE(m_display.Xdotool(at + "360 614 click 1"));
  ASSERT_TRUE(WaitFor([&] { return GameMenuShown(m_display, window); })) << "the click on Menu opened no menu";
  ASSERT_TRUE(m_display.Xdotool(at + "300 560 click 1"));
  const int status = Ended();
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  const DecodedSavedGame saved = SavedGame();
  ASSERT_TRUE(saved.game.has_value()) << "no game was saved";
  EXPECT_EQ(saved.game->current.x, 4 - 2) << "the piece entered at column 4 and was dragged two columns left";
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
  ASSERT_FALSE(window.empty()) << "no window titled Dropwheel; " << m_display.Diagnosis();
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

// A later start of the same saved game, however its path is spelt (the data folder through a link,
// doubled slashes) and with or without a runtime folder, only hands over to the running copy: it
// opens no display at all (here it has none it could open) and ends with 0, and the running copy
// alone has a window.
TEST_F(XvfbTest, ALaterStartOfTheSameSavedGameOpensNoDisplayWhateverItsPathOrEnvironment) {
  const std::filesystem::path run = m_folder / "run";
  std::filesystem::create_directories(run);
  std::filesystem::permissions(run, std::filesystem::perms::owner_all);
  std::filesystem::create_directories(m_folder / "a/bin");
  std::filesystem::copy_file(DROPWHEEL_PATH, m_folder / "a/bin/dropwheel");
  std::filesystem::create_directories(m_folder / "real/data");
  std::filesystem::create_directory_symlink(m_folder / "real", m_folder / "home");
  m_program = Spawn(
      {(m_folder / "a/bin/dropwheel").string()},
      {"DISPLAY=" + m_display.Name(), "XDG_RUNTIME_DIR=" + run.string(),
       "XDG_DATA_HOME=" + (m_folder / "real/data").string(), "SDL_VIDEODRIVER=x11", "LSAN_OPTIONS=detect_leaks=0"});
  ASSERT_GT(m_program, 0);
  const std::string window = m_display.FindWindow("Dropwheel");
  ASSERT_FALSE(window.empty()) << "no window titled Dropwheel; " << m_display.Diagnosis();

  for (const std::string& dataHome :
       {(m_folder / "home/data").string(), m_folder.string() + "//real//data", (m_folder / "real/data").string()}) {
    for (const std::string& runtime : {std::string(), run.string()}) {
      SCOPED_TRACE("XDG_DATA_HOME=" + dataHome + " XDG_RUNTIME_DIR=" + runtime);
      const pid_t later = Spawn({(m_folder / "a/bin/dropwheel").string()},
                                {"DISPLAY=:65000", "XDG_RUNTIME_DIR=" + runtime, "XDG_DATA_HOME=" + dataHome,
                                 "SDL_VIDEODRIVER=x11", "LSAN_OPTIONS=detect_leaks=0"});
      int status = -1;
      ASSERT_TRUE(WaitFor([&] { return Exited(later, status); })) << "the later start did not end";
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    }
  }
  EXPECT_EQ(m_display.WindowsTitled("Dropwheel").size(), 1u);
  int status = -1;
  ASSERT_EQ(kill(m_program, SIGTERM), 0);
  ASSERT_TRUE(WaitFor([&] { return Exited(m_program, status); }));
  m_program = -1;
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
}

// The display goes away under a running game (Xlib then ends the process itself): the game is
// saved all the same, and nothing runs on destroyed objects on the way out.
TEST_F(XvfbTest, TheDisplayGoingAwayKeepsTheGame) {
  m_program = StartProgram();
  ASSERT_GT(m_program, 0);
  const std::string window = m_display.FindWindow("Dropwheel");
  ASSERT_FALSE(window.empty()) << "no window titled Dropwheel; " << m_display.Diagnosis();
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

// A game resumed one landing from its end, played out with the keys: it enters the best scores in
// its place, the table opened from the menu shows it marked, and `dropwheel --scores`, with no
// display at all, prints the table kept in the file.
TEST_F(XvfbTest, AGameThatEndsInTheWindowEntersTheBestScoresMarked) {
  const std::string earlier = "dropwheel scores 1\n9000 9 2026-01-01T08:00:00\n100 1 2026-01-02T08:00:00\n";
  {
    std::ofstream scores(m_folder / "scores");
    scores << earlier;
  }
  {
    const SavedGameBytes bytes = EncodeSavedGame(AlmostOverGame());
    std::ofstream saved(m_folder / "Dropwheel.dat", std::ios::binary);
    saved.write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  }
  const std::string window = StartFocused();
  ASSERT_FALSE(window.empty());
  const auto kept = [&] {
    const std::vector<uint8_t> bytes = ReadFile(m_folder / "scores");
    return std::string(bytes.begin(), bytes.end());
  };
  // Enter resumes, Enter drops; the next piece cannot enter.
  ASSERT_TRUE(PressedAndShown(window, "Return")) << "Enter resumed nothing";
  ASSERT_TRUE(m_display.Xdotool("key Return"));
  ASSERT_TRUE(WaitFor([&] { return kept().find("\n4321 9 ") != std::string::npos; })) << kept();
  EXPECT_EQ(kept().substr(0, kept().find("4321")), "dropwheel scores 1\n9000 9 2026-01-01T08:00:00\n");

  // The marked row: a band of the title's blue below the title bar, beside the texts.
  const auto markedPixels = [&] {
    const std::optional<WindowPixels> pixels = WindowPixels::Take(m_display, window);
    int band = 0;
    for (int y = 60; pixels && y < 580; ++y) {
      const std::optional<uint32_t> colour = pixels->At(462, y);
      band += colour && To565(*colour) == To565(0x003399);
    }
    return band;
  };
  ASSERT_TRUE(m_display.Xdotool("key F2"));
  ASSERT_TRUE(WaitFor([&] { return GameMenuShown(m_display, window); })) << "F2 opened no menu";
  ASSERT_TRUE(m_display.Xdotool("key Down Return"));
  EXPECT_TRUE(WaitFor([&] { return markedPixels() >= 20; })) << "no marked row";
  ASSERT_TRUE(m_display.Xdotool("key Escape"));
  ASSERT_TRUE(WaitFor([&] { return markedPixels() == 0; })) << "Escape left the best scores open";
  ExitByKeys(window);
  const int status = Ended();
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

  const CommandOutcome printed = RunCommand("env -u DISPLAY -u WAYLAND_DISPLAY LSAN_OPTIONS=detect_leaks=0 " +
                                            (m_folder / "dropwheel").string() + " --scores");
  EXPECT_EQ(printed.status, 0);
  EXPECT_EQ(printed.out.rfind("Rank   Score  Level  Date\n"
                              "   1    9000      9  2026-01-01 08:00\n"
                              "   2    4321      9  ",
                              0),
            0u)
      << printed.out;
  EXPECT_NE(printed.out.find("\n   3     100      1  2026-01-02 08:00\n"), std::string::npos) << printed.out;
}

// The player closes (Exit, from the menu) while the saved game cannot be written: the program
// asks in a box drawn in its own window, with no helper program's window beside it. The session
// then ends, with SIGTERM twice as a logout may send it: the program ends at once, with status 1
// and the failure on standard error.
TEST_F(XvfbTest, ASignalWhileTheFailedSaveAsksEndsTheProgramAtOnceWithTheReport) {
  const std::string window = StartFocused();
  ASSERT_TRUE(m_display.Xdotool("key F1"));
  ASSERT_TRUE(WaitFor([&] { return BevelShown(window); })) << "New started no game";
  std::filesystem::remove(m_folder / "Dropwheel.dat");
  std::filesystem::create_directory(m_folder / "Dropwheel.dat");
  ExitByKeys(window);
  constexpr uint16_t TitleBlue = 0x0193;  // (0, 51, 153)
  ASSERT_TRUE(WaitFor([&] { return To565(ShownPixel(window, 5, 5).value_or(0)) == TitleBlue; }))
      << "no box over the game; standard error: " << StandardError();
  EXPECT_EQ(m_display.WindowsTitled("Dropwheel").size(), 1u) << "a second window shows the box";

  ASSERT_EQ(kill(m_program, SIGTERM), 0);
  ASSERT_EQ(kill(m_program, SIGTERM), 0);
  const auto signalled = std::chrono::steady_clock::now();
  int status = -1;
  ASSERT_TRUE(WaitFor([&] { return Exited(m_program, status); }, std::chrono::seconds(2)))
      << "the program waited on its box after the signals";
  m_program = -1;
  EXPECT_LT(std::chrono::steady_clock::now() - signalled, std::chrono::seconds(2));
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << "status " << status;
  EXPECT_NE(StandardError().find("cannot save the game to '" + (m_folder / "Dropwheel.dat").string() + "': "),
            std::string::npos)
      << StandardError();
}

// The player clicks the window's close button (the window manager's close request) while the
// saved game cannot be written: the question stays up until the player answers it. Once the file
// can be written again, Retry keeps the game and the program ends as a close does.
TEST_F(XvfbTest, TheCloseButtonWhileTheSaveFailsAsksUntilThePlayerAnswers) {
  const std::string window = StartFocused();
  ASSERT_TRUE(m_display.Xdotool("key F1"));
  ASSERT_TRUE(WaitFor([&] { return BevelShown(window); })) << "New started no game";
  const std::filesystem::path saved = m_folder / "Dropwheel.dat";
  std::filesystem::remove(saved);
  std::filesystem::create_directory(saved);
  ASSERT_TRUE(m_display.AskToClose(window));
  constexpr uint16_t TitleBlue = 0x0193;  // (0, 51, 153)
  ASSERT_TRUE(WaitFor([&] { return To565(ShownPixel(window, 5, 5).value_or(0)) == TitleBlue; }))
      << "no box over the game; standard error: " << StandardError();

  std::filesystem::remove(saved);
  ASSERT_TRUE(m_display.Xdotool("key Return"));  // Retry, the first button
  const int status = Ended();
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status << "; " << StandardError();
  EXPECT_TRUE(SavedGame().game.has_value()) << "Retry kept no game; standard error: " << StandardError();
}

// A sound device that goes away during a game (SDL's disk driver writing into /dev/full, which
// takes nothing) is told in one line; the game plays on.
TEST_F(XvfbTest, ASoundDeviceLostDuringAGameIsToldInOneLine) {
  const std::string window = StartFocused({"SDL_DISKAUDIOFILE=/dev/full"});
  ASSERT_TRUE(m_display.Xdotool("key F1"));
  ASSERT_TRUE(WaitFor([&] { return BevelShown(window); })) << "New started no game";
  const std::string lost = "dropwheel: no more sound: the sound device was lost\n";
  ASSERT_TRUE(WaitFor([&] { return StandardError().find(lost) != std::string::npos; })) << StandardError();
  for (const char* key : {"Return", "Left", "Up"}) ASSERT_TRUE(PressedAndShown(window, key)) << key;
  ExitByKeys(window);
  ASSERT_EQ(Ended(), 0);
  const std::string errors = StandardError();
  EXPECT_EQ(errors.find(lost), errors.rfind(lost)) << errors;
}

// A sound server that takes the program's connection and never answers holds up neither the
// first window, nor the game, nor the close: the game is kept and the program ends without it.
TEST_F(XvfbTest, ASoundServerThatNeverAnswersHoldsUpNeitherTheWindowNorTheClose) {
  SilentSoundServer server(m_folder);
  ASSERT_TRUE(server.Listening());
  const std::string window = StartFocused({"SDL_AUDIODRIVER=pulseaudio", "HOME=" + m_folder.string()});
  ASSERT_FALSE(window.empty());
  ASSERT_TRUE(WaitFor([&] { return server.HoldsAnOpenConnection(); }))
      << "the window showed only once the program had given up on the sound server; " << StandardError();
  ASSERT_TRUE(m_display.Xdotool("key F1"));
  ASSERT_TRUE(WaitFor([&] { return BevelShown(window); })) << "New started no game";
  ExitByKeys(window);
  int status = -1;
  ASSERT_TRUE(WaitFor([&] { return Exited(m_program, status); }, std::chrono::seconds(5)))
      << "the close waits for the sound server";
  m_program = -1;
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
  EXPECT_TRUE(SavedGame().game.has_value()) << "no game was saved";
  EXPECT_NE(StandardError().find("the sound device does not answer; closing without it"), std::string::npos)
      << StandardError();
}

// The sound as SDL's disk driver writes it, at 22050 samples of 16 bits a second.
TEST_F(XvfbTest, ALandingIsHeardAndMSilencesTheGameForThisRunAndTheNext) {
  std::string window = StartFocused();
  ASSERT_FALSE(window.empty());
  ASSERT_TRUE(m_display.Xdotool("key F1"));
  ASSERT_TRUE(WaitFor([&] { return BevelShown(window); }));
  ASSERT_TRUE(WaitFor([&] { return Silent(Samples()) && Samples().size() > 2205; })) << "silence before any event";
  ASSERT_TRUE(m_display.Xdotool("key Return"));
  ASSERT_TRUE(WaitFor([&] { return !Silent(Samples()); })) << "the drop was not heard";

  ASSERT_TRUE(m_display.Xdotool("key m"));
  ASSERT_TRUE(WaitFor([&] { return ReadFile(m_folder / "settings").size() == 10; })) << "M kept no choice";
  const std::vector<uint8_t> settings = ReadFile(m_folder / "settings");
  EXPECT_EQ(std::string(settings.begin(), settings.end()), "sound=off\n");
  // A block or two that SDL had mixed before M came may still follow; then only silence.
  const std::size_t quiet = Samples().size() + 2048;
  for (const char* key : {"Return", "Return", "Left", "Up"}) ASSERT_TRUE(PressedAndShown(window, key)) << key;
  ASSERT_TRUE(WaitFor([&] { return Samples().size() > quiet + 22050; }));
  EXPECT_TRUE(Silent(Samples(quiet))) << "sound after M";

  ExitByKeys(window);  // and start again
  ASSERT_EQ(Ended(), 0);
  std::filesystem::remove(SoundFile());
  window = StartFocused();
  ASSERT_FALSE(window.empty());
  // Enter resumes the game kept at the exit, with its cue; then a drop, a move and a turn.
  for (const char* key : {"Return", "Return", "Left", "Up"}) ASSERT_TRUE(PressedAndShown(window, key)) << key;
  ASSERT_TRUE(WaitFor([&] { return Samples().size() > 22050; }));
  EXPECT_TRUE(Silent(Samples())) << "the next run forgot M";
}

}  // namespace

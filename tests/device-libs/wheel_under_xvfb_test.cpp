// The real program in a real X server, with the device libraries beside it: two notches of the
// mouse wheel, as xdotool makes them (buttons 4 and 5), turn the falling piece a quarter turn. The
// program resumes a saved game whose falling piece is known, so nothing depends on random pieces.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <utility>

#include "game/pieces.h"
#include "persist/saved_game.h"
#include "tests/support/temp_folder.h"
#include "tests/support/x_session.h"

namespace fs = std::filesystem;

namespace {

using namespace std::chrono_literals;

// Cells as (column, row) of the well.
using Cells = std::set<std::pair<int, int>>;

std::string Describe(const Cells& cells) {
  std::string text;
  for (const auto& [column, row] : cells) text += "(" + std::to_string(column) + "," + std::to_string(row) + ")";
  return text.empty() ? "nothing" : text;
}

// The same cells moved so that the leftmost column and the top row are 0: the shape alone.
Cells Shape(const Cells& cells) {
  Cells shape;
  if (cells.empty()) return shape;
  int left = cells.begin()->first;
  int top = cells.begin()->second;
  for (const auto& [column, row] : cells) {
    left = std::min(left, column);
    top = std::min(top, row);
  }
  for (const auto& [column, row] : cells) shape.insert({column - left, row - top});
  return shape;
}

// A quarter turn clockwise on screen (rows grow downwards).
Cells TurnedClockwise(const Cells& shape) {
  Cells turned;
  for (const auto& [column, row] : shape) turned.insert({-row, column});
  return Shape(turned);
}

class WheelUnderXvfbTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(m_display.Name().empty()) << "Xvfb (Debian's xvfb) did not start";
    // A copy of the program with the two libraries beside it, as a player has them; its saved
    // game and its lock stay in this folder.
    for (const fs::path file : {DROPWHEEL_PATH, NAV_LIBRARY, SENSOR_LIBRARY}) {
      fs::copy_file(file, m_folder / file.filename());
    }
    // An empty stand-in for /sys, so that no accelerometer of this machine moves the piece.
    fs::create_directory(m_folder / "sys");
    // The saved game: an upright straight piece at the top of an empty well, a square next.
    SavedGame game;
    game.current = Piece{4, 1, 0, 0, 1, 0};  // cells (4, 0) to (4, 3)
    game.next = Piece{4, -1, 6, 0, 3, 0};
    PlacePiece(game.board, game.current);
    const SavedGameBytes bytes = EncodeSavedGame(game);
    std::ofstream(m_folder / "Dropwheel.dat", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }

  void TearDown() override {
    if (m_program > 0) {
      kill(m_program, SIGTERM);
      waitpid(m_program, nullptr, 0);
    }
  }

  // The cells of the well that show a block tile (a white border, a black centre pixel). The window is 480 pixels wide
  // and portrait: cells are 25 pixels, the well's top-left cell at (35, 45). Colours are compared in the program's
  // 5-6-5, which the screen widens (white shows as (255, 254, 255)).
  Cells FallingCells() const {
    Cells cells;
    const std::optional<WindowPixels> pixels = WindowPixels::Take(m_display, m_window);
    if (!pixels) return cells;
    const auto shows = [&](int x, int y, uint16_t colour565) {
      const std::optional<uint32_t> rgb = pixels->At(x, y);
      return rgb && (((*rgb >> 19) & 0x1F) << 11 | ((*rgb >> 10) & 0x3F) << 5 | ((*rgb >> 3) & 0x1F)) == colour565;
    };
    for (int row = 0; row < 18; ++row) {
      for (int column = 0; column < 10; ++column) {
        const int x = 35 + 25 * column;
        const int y = 45 + 25 * row;
        if (shows(x, y, 0xFFFF) && shows(x + 24, y + 24, 0xFFFF) && shows(x + 12, y + 12, 0x0000)) {
          cells.insert({column, row});
        }
      }
    }
    return cells;
  }

  // Waits until the falling piece shows whole with this shape.
  bool WaitForShape(const Cells& shape, Cells& seen) const {
    return WaitFor([&] {
      seen = FallingCells();
      return Shape(seen) == shape;
    });
  }

  VirtualDisplay m_display;
  TempFolder m_temp;
  fs::path m_folder = m_temp.Path();
  pid_t m_program = -1;
  std::string m_window;
};

TEST_F(WheelUnderXvfbTest, TwoNotchesTurnTheFallingPieceAQuarterTurn) {
  // In a sanitizer build the program's leak check stays off, as in the program's own test under
  // Xvfb: SDL's X11 and desktop-bus libraries leave blocks at exit that cannot be told apart from
  // the program's. The library tests run the libraries in-process with the leak check on.
  m_program = Spawn({(m_folder / "dropwheel").string()},
                    {"DISPLAY=" + m_display.Name(), "XDG_RUNTIME_DIR=" + m_folder.string(), "SDL_VIDEODRIVER=x11",
                     "DROPWHEEL_TEST_SYSFS_ROOT=" + (m_folder / "sys").string(), "LSAN_OPTIONS=detect_leaks=0"});
  ASSERT_GT(m_program, 0);
  m_window = m_display.FindWindow("Dropwheel");
  ASSERT_FALSE(m_window.empty()) << "no window titled Dropwheel; " << m_display.Diagnosis();
  // No window manager: the focus is moved by hand; the wheel turns where the pointer is.
  ASSERT_TRUE(WaitFor([&] { return m_display.Xdotool("windowfocus --sync " + m_window); }));
  ASSERT_TRUE(m_display.Xdotool("mousemove --window " + m_window + " 150 250"));

  // The saved game is offered paused; Enter resumes it, with the upright straight piece falling.
  const Cells entered{{0, 0}, {0, 1}, {0, 2}, {0, 3}};
  Cells seen;
  ASSERT_TRUE(WaitForShape(entered, seen)) << "the saved game does not show: " << Describe(seen);
  ASSERT_TRUE(m_display.Xdotool("key Return")) << "resume";
  ASSERT_TRUE(m_display.Xdotool("click --repeat 2 4"));
  EXPECT_TRUE(WaitForShape(TurnedClockwise(entered), seen))
      << "rolled away twice, " << Describe(entered) << " did not turn clockwise: " << Describe(seen);
  ASSERT_TRUE(m_display.Xdotool("click --repeat 2 5"));
  EXPECT_TRUE(WaitForShape(entered, seen))
      << "rolled back twice, the piece did not turn back counter-clockwise: " << Describe(seen);

  // Exit from the menu: F2, and once it shows, Up round to "Exit" and Enter.
  ASSERT_TRUE(m_display.Xdotool("key F2"));
  ASSERT_TRUE(WaitFor([&] { return GameMenuShown(m_display, m_window); })) << "F2 opened no menu";
  ASSERT_TRUE(m_display.Xdotool("key Up Return"));
  int status = -1;
  EXPECT_TRUE(WaitFor([&] { return waitpid(m_program, &status, WNOHANG) == m_program; })) << "Exit did not end it";
  m_program = -1;
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

}  // namespace

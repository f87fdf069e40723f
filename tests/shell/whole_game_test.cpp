// One whole game in a real X server (Xvfb), from the start to a cleared row and the program's
// end, played with a gamepad and a finger only. A real gamepad cannot be plugged into a program
// started on its own (that would take the kernel's uinput device), so the program runs in this
// process, where SDL's virtual gamepad stands in for one; the window and its focus are X's.
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <iterator>

#include "game/board.h"
#include "game/game_state.h"
#include "persist/saved_game.h"
#include "placement_bot.h"
#include "platform/fw/win_app.h"
#include "platform/sdl/sdl_screen.h"
#include "program_driver.h"
#include "tests/shell/window_places.h"
#include "tests/support/temp_folder.h"
#include "tests/support/x_session.h"

// SDL's X libraries leave blocks at exit that the leak check cannot tell from the program's own;
// the program tests on the dummy driver run the same code with the leak check on.
extern "C" const char* __lsan_default_options() { return "detect_leaks=0"; }

namespace {

constexpr int MostPieces = 60;

class WholeGameTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(m_display.Name().empty()) << "Xvfb (Debian's xvfb) did not start";
    setenv("DISPLAY", m_display.Name().c_str(), 1);
  }
  void TearDown() override { unsetenv("DISPLAY"); }

  VirtualDisplay m_display;
  TempFolder m_temp;
  std::filesystem::path m_folder = m_temp.Path();
};

// Plays one step of the piece in play each time it is called: a turn, a column or the drop, by
// the gamepad for one piece and by touch for the next; then ticks and comes back.
class Player {
 public:
  Player(ProgramDriver& driver, VirtualGamepad& pad) : m_driver(driver), m_pad(pad) {}

  void Step() {
    const DropwheelGame& game = m_driver.View()->Game();
    ASSERT_EQ(m_driver.State(), GAME_RUNNING) << "the game ended after " << m_pieces << " pieces";
    if (game.m_score > 0) return;  // a row was cleared
    ASSERT_LT(m_pieces, MostPieces) << "no row cleared";
    if (!game.m_landed) Act(game);
    m_driver.Ticks(1).Check([this] { Step(); });
  }

  int Pieces() const { return m_pieces; }

 private:
  void Act(const DropwheelGame& game) {
    const Placement target = ChoosePlacement(g_board, game.m_current);
    const int cell = m_driver.View()->Frame().Layout().cellSize;
    const bool byPad = m_pieces % 2 == 0;
    if (game.m_current.rotation != target.rotation) {
      byPad ? m_driver.Pad(m_pad, SDL_CONTROLLER_BUTTON_X) : m_driver.Stroke({{ViewX, ViewY}});
    } else if (game.m_current.x != target.x) {
      const int step = target.x > game.m_current.x ? 1 : -1;
      byPad ? m_driver.Pad(m_pad, step > 0 ? SDL_CONTROLLER_BUTTON_DPAD_RIGHT : SDL_CONTROLLER_BUTTON_DPAD_LEFT)
            : m_driver.Stroke({{ViewX, ViewY}, {ViewX + step * cell, ViewY}});
    } else {
      byPad ? m_driver.Pad(m_pad, SDL_CONTROLLER_BUTTON_A)
            : m_driver.Stroke({{ViewX, ViewY}, {ViewX, ViewY + 2 * cell}});
      ++m_pieces;
    }
  }

  ProgramDriver& m_driver;
  VirtualGamepad& m_pad;
  int m_pieces = 0;
};

TEST_F(WholeGameTest, AGameStartedPlayedToACompleteRowAndClosedWithAGamepadAndAFingerOnly) {
  VirtualGamepad pad;
  ProgramDriver program(m_folder, nullptr, "x11");
  Player player(program, pad);
  // As a window manager would, X gives the window the keyboard focus; SDL passes gamepad presses
  // only to a program that has it.
  program.Check([&] {
    auto* screen = dynamic_cast<SdlScreen*>(GetNativeScreen());
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(WaitFor([&] {
      SDL_SetWindowInputFocus(screen->Window());
      SDL_PumpEvents();
      return SDL_GetKeyboardFocus() == screen->Window();
    })) << "the window never got the keyboard focus";
  });
  program.Ticks(1).Check([&] { ASSERT_EQ(program.State(), GAME_IDLE); });
  program.Stroke({{NewKeyX, KeysY}}).Ticks(1).Check([&] { ASSERT_EQ(program.State(), GAME_RUNNING); });
  program.Check([&] { player.Step(); });
  // Menu, up round to "Exit", A.
  program.Pad(pad, SDL_CONTROLLER_BUTTON_BACK).Pad(pad, SDL_CONTROLLER_BUTTON_DPAD_UP);
  program.Pad(pad, SDL_CONTROLLER_BUTTON_A);
  program.Check([] { ADD_FAILURE() << "Exit did not end the program"; });
  EXPECT_EQ(program.Run(), 0);

  std::ifstream file(m_folder / "Dropwheel.dat", std::ios::binary);
  const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  const DecodedSavedGame saved = DecodeSavedGame(bytes);
  ASSERT_TRUE(saved.game.has_value()) << "the game in progress was not kept";
  EXPECT_GT(saved.game->score, 0) << "a row was cleared and scored";
  EXPECT_GE(player.Pieces(), 3) << "a row of ten cells takes three pieces at least";
}

}  // namespace

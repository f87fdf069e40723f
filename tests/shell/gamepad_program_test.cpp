// The whole program played with gamepads alone: SDL's virtual gamepads, on the dummy video driver.
#include <gtest/gtest.h>
#include <unistd.h>

#include <memory>

#include "game/board.h"
#include "game/game_state.h"
#include "platform/fw/win_app.h"
#include "platform/win/desktop.h"
#include "platform/win/window.h"
#include "program_driver.h"
#include "shell/command_ids.h"
#include "tests/shell/frame_hook.h"
#include "tests/support/temp_folder.h"

namespace {

// The commands the main frame receives, counted in front of its own procedure.
int g_leftCommands = 0;
int g_rightCommands = 0;
int g_enterCommands = 0;
LRESULT CommandCountingProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_COMMAND && LOWORD(wParam) == ID_CMD_LEFT) ++g_leftCommands;
  if (message == WM_COMMAND && LOWORD(wParam) == ID_CMD_RIGHT) ++g_rightCommands;
  if (message == WM_COMMAND && LOWORD(wParam) == ID_CMD_ENTER) ++g_enterCommands;
  return PassToFrame(hWnd, message, wParam, lParam);
}

class GamepadProgramTest : public testing::Test {
 protected:
  void SetUp() override {
    // The dummy video driver never gives a window the keyboard focus, and without it SDL holds
    // back gamepad presses, as it does while another program has the focus.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    g_leftCommands = g_rightCommands = g_enterCommands = 0;
  }
  void TearDown() override { SDL_ResetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS); }

  static void CountCommands() { HookMainFrame(&CommandCountingProc); }

  TempFolder m_temp;
  std::filesystem::path m_folder = m_temp.Path();
};

TEST_F(GamepadProgramTest, EveryButtonOfTheTablePlaysAsItsKey) {
  VirtualGamepad pad;
  ProgramDriver program(m_folder);
  const DropwheelGame* game = nullptr;
  int32_t x = 0;
  int32_t rotation = 0;
  program.Focus(true).Ticks(1).Pad(pad, SDL_CONTROLLER_BUTTON_A).Pad(pad, SDL_CONTROLLER_BUTTON_Y).Check([&] {
    EXPECT_EQ(program.State(), GAME_IDLE) << "A and Y do nothing without a game";
  });
  program.Pad(pad, SDL_CONTROLLER_BUTTON_START).Ticks(1).Check([&] {
    ASSERT_EQ(program.State(), GAME_RUNNING) << "Start is New";
    game = &program.View()->Game();
    x = game->m_current.x;
    rotation = game->m_current.rotation;
  });
  program.Pad(pad, SDL_CONTROLLER_BUTTON_DPAD_LEFT).Pad(pad, SDL_CONTROLLER_BUTTON_DPAD_LEFT);
  program.Pad(pad, SDL_CONTROLLER_BUTTON_DPAD_RIGHT).Check([&] { EXPECT_EQ(game->m_moveRequest, -1); });
  program.Ticks(1).Check([&] { EXPECT_EQ(game->m_current.x, x - 1); });
  program.Pad(pad, SDL_CONTROLLER_BUTTON_DPAD_UP).Pad(pad, SDL_CONTROLLER_BUTTON_X).Check([&] {
    EXPECT_EQ(game->m_rotateRequest, 2) << "d-pad up and X both turn clockwise";
  });
  program.Ticks(2).Check([&] { EXPECT_EQ(game->m_current.rotation, (rotation + 2) % 4); });
  program.Pad(pad, SDL_CONTROLLER_BUTTON_DPAD_DOWN).Check([&] { EXPECT_EQ(game->m_stepRequest, 1); });
  program.Pad(pad, SDL_CONTROLLER_BUTTON_Y).Check([&] { EXPECT_EQ(program.State(), GAME_PAUSED) << "Y pauses"; });
  program.Ticks(10).Pad(pad, SDL_CONTROLLER_BUTTON_DPAD_LEFT).Check([&] {
    EXPECT_EQ(program.State(), GAME_PAUSED);
    EXPECT_EQ(game->m_moveRequest, 0) << "a paused game takes no moves";
  });
  program.Pad(pad, SDL_CONTROLLER_BUTTON_A).Check([&] {
    EXPECT_EQ(program.State(), GAME_RUNNING) << "A resumes";
    EXPECT_EQ(game->m_dropRequest, 0) << "resuming does not drop";
  });
  program.Pad(pad, SDL_CONTROLLER_BUTTON_A).Ticks(1).Check([&] { EXPECT_EQ(game->m_landed, 1) << "A drops"; });
  program.Pad(pad, SDL_CONTROLLER_BUTTON_B).Check([&] {
    EXPECT_EQ(program.State(), GAME_RUNNING) << "B over the game is an Escape, which does nothing there";
  });
  // Back opens the menu; a second Back (its soft key again) closes it.
  program.Pad(pad, SDL_CONTROLLER_BUTTON_BACK).Check([&] {
    EXPECT_NE(GetFocus(), program.View()->m_hWnd) << "Back opens the menu, which takes the keys";
  });
  program.Pad(pad, SDL_CONTROLLER_BUTTON_BACK).Check([&] { EXPECT_EQ(GetFocus(), program.View()->m_hWnd); });
  program.Pad(pad, SDL_CONTROLLER_BUTTON_BACK).Pad(pad, SDL_CONTROLLER_BUTTON_B).Check([&] {
    EXPECT_EQ(GetFocus(), program.View()->m_hWnd) << "B closes the menu";
    EXPECT_EQ(program.State(), GAME_RUNNING);
  });
  EXPECT_EQ(program.Run(), 0);
}

TEST_F(GamepadProgramTest, ThePadAloneAnswersTheQuestionOpensAboutAndExits) {
  VirtualGamepad pad;
  ProgramDriver program(m_folder);
  program.Focus(true).Pad(pad, SDL_CONTROLLER_BUTTON_START).Ticks(1).Check([&] {
    ASSERT_EQ(program.State(), GAME_RUNNING);
  });
  // New over the game asks; B is NO.
  program.Pad(pad, SDL_CONTROLLER_BUTTON_START).Check([&] {
    EXPECT_NE(program.ActiveWindow(), AfxGetMainWnd()->m_hWnd) << "the question is up";
    EXPECT_EQ(program.State(), GAME_PAUSED);
  });
  program.Pad(pad, SDL_CONTROLLER_BUTTON_B).Check([&] {
    EXPECT_EQ(program.ActiveWindow(), AfxGetMainWnd()->m_hWnd);
    EXPECT_EQ(program.State(), GAME_PAUSED);
  });
  // Asked again: the d-pad moves from NO to YES and A presses it.
  program.Pad(pad, SDL_CONTROLLER_BUTTON_START).Pad(pad, SDL_CONTROLLER_BUTTON_DPAD_LEFT);
  program.Pad(pad, SDL_CONTROLLER_BUTTON_A).Check([&] { EXPECT_EQ(program.State(), GAME_NEW); });
  program.Ticks(1).Check([&] { EXPECT_EQ(program.State(), GAME_RUNNING); });
  // Back, down, A: "About Dropwheel..."; A closes it, and the game waits paused behind it.
  program.Pad(pad, SDL_CONTROLLER_BUTTON_BACK).Pad(pad, SDL_CONTROLLER_BUTTON_DPAD_DOWN);
  program.Pad(pad, SDL_CONTROLLER_BUTTON_DPAD_DOWN).Pad(pad, SDL_CONTROLLER_BUTTON_A).Ticks(1).Check([&] {
    EXPECT_NE(program.ActiveWindow(), AfxGetMainWnd()->m_hWnd) << "About is up";
    EXPECT_EQ(program.State(), GAME_PAUSED);
  });
  program.Pad(pad, SDL_CONTROLLER_BUTTON_A).Check([&] {
    EXPECT_EQ(program.ActiveWindow(), AfxGetMainWnd()->m_hWnd) << "A closes About";
  });
  program.Pad(pad, SDL_CONTROLLER_BUTTON_A).Check([&] { EXPECT_EQ(program.State(), GAME_RUNNING); });
  // Back, up round to "Exit", A: the program ends and keeps the game.
  program.Pad(pad, SDL_CONTROLLER_BUTTON_BACK).Pad(pad, SDL_CONTROLLER_BUTTON_DPAD_UP);
  program.Pad(pad, SDL_CONTROLLER_BUTTON_A);
  program.Check([] { ADD_FAILURE() << "Exit did not end the program"; });
  EXPECT_EQ(program.Run(), 0);
  EXPECT_EQ(std::filesystem::file_size(m_folder / "Dropwheel.dat"), 220u);
}

TEST_F(GamepadProgramTest, AHeldDirectionRepeatsOnTheProgramsClockAfter250MsThenEvery50Ms) {
  VirtualGamepad pad;
  ProgramDriver program(m_folder);
  program.Focus(true).Ticks(1).Check(&CountCommands);
  program.Hold(pad, SDL_CONTROLLER_BUTTON_DPAD_LEFT).Ticks(9).Check([] { EXPECT_EQ(g_leftCommands, 1); });
  program.Ticks(1).Check([] { EXPECT_EQ(g_leftCommands, 2) << "the first repeat, 250 ms after the press"; });
  program.Ticks(1).Check([] { EXPECT_EQ(g_leftCommands, 2); });
  program.Ticks(1).Check([] { EXPECT_EQ(g_leftCommands, 3) << "then one every 50 ms"; });
  program.Ticks(4).Check([] { EXPECT_EQ(g_leftCommands, 5); });
  program.LetGo(pad, SDL_CONTROLLER_BUTTON_DPAD_LEFT).Ticks(20).Check([] { EXPECT_EQ(g_leftCommands, 5); });
  // Only the d-pad repeats: a held A stays one Enter.
  program.Hold(pad, SDL_CONTROLLER_BUTTON_DPAD_RIGHT).Hold(pad, SDL_CONTROLLER_BUTTON_A).Ticks(20).Check([] {
    EXPECT_EQ(g_rightCommands, 1 + 6) << "the press, and its repeats at 250, 300, ... 500 ms";
    EXPECT_EQ(g_enterCommands, 1);
  });
  EXPECT_EQ(program.Run(), 0);
}

TEST_F(GamepadProgramTest, PadsPluggedInAndPulledOutWhilePlayingAndTwoPadsAtOnce) {
  std::unique_ptr<VirtualGamepad> first;
  std::unique_ptr<VirtualGamepad> second;
  ProgramDriver program(m_folder);
  program.Focus(true).Ticks(1).Check(&CountCommands).Check([&] { first = std::make_unique<VirtualGamepad>(); });
  // The pads exist only once the script runs: steps that use them are added as it goes.
  program.Check([&, &driver = program] { driver.Pad(*first, SDL_CONTROLLER_BUTTON_START); });
  program.Ticks(1).Check([&] {
    EXPECT_EQ(program.State(), GAME_RUNNING) << "a pad plugged in after the start plays";
    second = std::make_unique<VirtualGamepad>();
  });
  // Both hold a direction; each repeats on its own, and pulling one out stops only its own.
  program.Check([&, &driver = program] {
    driver.Hold(*first, SDL_CONTROLLER_BUTTON_DPAD_LEFT).Hold(*second, SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
  });
  program.Ticks(10).Check([] {
    EXPECT_EQ(g_leftCommands, 2);
    EXPECT_EQ(g_rightCommands, 2);
  });
  program.Check([&] { first->PullOut(); }).Ticks(4).Check([] {
    EXPECT_EQ(g_leftCommands, 2) << "the pad pulled out repeats no more";
    EXPECT_EQ(g_rightCommands, 4);
  });
  program.Check([&, &driver = program] {
    driver.LetGo(*second, SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    first = std::make_unique<VirtualGamepad>();
  });
  program.Check([&, &driver = program] { driver.Pad(*first, SDL_CONTROLLER_BUTTON_Y); });
  program.Check([&] { EXPECT_EQ(program.State(), GAME_PAUSED) << "a pad plugged in again plays"; });
  EXPECT_EQ(program.Run(), 0);
}

}  // namespace

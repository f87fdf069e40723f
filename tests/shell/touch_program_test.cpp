// The whole program played by touch and by the mouse alone, as injected finger and mouse events.
#include <gtest/gtest.h>
#include <unistd.h>

#include "game/game_state.h"
#include "platform/fw/dialog_layout.h"
#include "platform/fw/ui_style.h"
#include "platform/fw/win_app.h"
#include "program_driver.h"
#include "res/resource_tables.h"
#include "tests/shell/window_places.h"
#include "tests/support/temp_folder.h"

namespace {

// The middle of a button of the new-game question, as the dialog lays it out.
SDL_Point QuestionButton(int id) {
  const std::optional<DialogTemplate> dialog = AfxGetResourceSource().LoadDialog(IDD_CONFIRM_NEW);
  const DialogBaseUnits units = DialogBaseUnits::Of(ui_style::Font());
  const std::vector<RECT> rects = LayOutItems(*dialog, units, units.y + 16);
  for (size_t i = 0; i < dialog->items.size(); ++i) {
    if (dialog->items[i].id == id) return {(rects[i].left + rects[i].right) / 2, (rects[i].top + rects[i].bottom) / 2};
  }
  ADD_FAILURE() << "no button " << id;
  return {0, 0};
}

class TouchProgramTest : public testing::Test {
 protected:
  TempFolder m_temp;
  std::filesystem::path m_folder = m_temp.Path();
};

TEST_F(TouchProgramTest, FingerGesturesOnTheViewPlayWhereTheKeysWould) {
  ProgramDriver program(m_folder);
  const DropwheelGame* game = nullptr;
  int32_t x = 0;
  int32_t rotation = 0;
  program.Focus(true).Ticks(1).Stroke({{ViewX, ViewY}}).Stroke({{ViewX, ViewY}, {ViewX, ViewY + 3 * Cell}});
  program.Check([&] { EXPECT_EQ(program.State(), GAME_IDLE) << "no gesture starts a game: New stays on its key"; });
  program.Click(NewKeyX, KeysY).Ticks(1).Check([&] {
    ASSERT_EQ(program.State(), GAME_RUNNING);
    game = &program.View()->Game();
    x = game->m_current.x;
    rotation = game->m_current.rotation;
  });
  program.Stroke({{ViewX, ViewY}}).Ticks(1).Check([&] {
    EXPECT_EQ(game->m_current.rotation, (rotation + 1) % 4) << "a tap turns the piece";
  });
  // Sideways, one column per cell width, as the finger goes: one cell less a pixel is nothing.
  program.Stroke({{ViewX, ViewY}, {ViewX + Cell - 1, ViewY}}).Ticks(1).Check([&] { EXPECT_EQ(game->m_current.x, x); });
  program.Stroke({{ViewX, ViewY}, {ViewX + Cell, ViewY}, {ViewX + 2 * Cell, ViewY + 5}}).Ticks(1).Check([&] {
    EXPECT_EQ(game->m_current.x, x + 2);
  });
  // A slow drag down: nothing while it could still be a flick, then a row per cell height.
  program.Finger(SDL_FINGERDOWN, ViewX, ViewY).Ticks(10).Finger(SDL_FINGERMOTION, ViewX, ViewY + Cell).Check([&] {
    EXPECT_EQ(game->m_stepRequest, 0);
  });
  program.Ticks(1).Finger(SDL_FINGERMOTION, ViewX, ViewY + Cell).Check([&] { EXPECT_EQ(game->m_stepRequest, 1); });
  program.Finger(SDL_FINGERUP, ViewX, ViewY + Cell).Check([&] { EXPECT_EQ(game->m_landed, 0); });
  // A quick stroke of two cells down drops.
  program.Stroke({{ViewX, ViewY}, {ViewX, ViewY + 2 * Cell}}).Check([&] { EXPECT_EQ(game->m_dropRequest, 1); });
  program.Ticks(1).Check([&] { EXPECT_EQ(game->m_landed, 1); });
  // Paused by losing the focus, a tap resumes without turning.
  program.Ticks(20).Focus(false).Ticks(1).Check([&] {
    ASSERT_EQ(program.State(), GAME_PAUSED);
    rotation = game->m_current.rotation;
  });
  program.Focus(true).Stroke({{ViewX, ViewY}}).Check([&] {
    EXPECT_EQ(program.State(), GAME_RUNNING);
    EXPECT_EQ(game->m_rotateRequest, 0);
  });
  EXPECT_EQ(program.Run(), 0);
}

// Two touchscreens both call their first finger 1: the second screen's finger, landing and
// lifting in the middle of a drag on the first, neither ends that drag nor plays a tap.
TEST_F(TouchProgramTest, AFingerOnASecondTouchscreenLeavesTheFirstOnesDragAlone) {
  ProgramDriver program(m_folder);
  const DropwheelGame* game = nullptr;
  int32_t x = 0;
  int32_t rotation = 0;
  program.Focus(true).Click(NewKeyX, KeysY).Ticks(1).Check([&] {
    ASSERT_EQ(program.State(), GAME_RUNNING);
    game = &program.View()->Game();
    x = game->m_current.x;
    rotation = game->m_current.rotation;
  });
  constexpr SDL_TouchID First = 1, Second = 2;
  program.Finger(SDL_FINGERDOWN, ViewX, ViewY, First)
      .Finger(SDL_FINGERDOWN, ViewX - 100, ViewY + 100, Second)
      .Finger(SDL_FINGERUP, ViewX - 100, ViewY + 100, Second)
      .Finger(SDL_FINGERMOTION, ViewX + Cell, ViewY, First)
      .Finger(SDL_FINGERUP, ViewX + 2 * Cell, ViewY, First)
      .Ticks(1)
      .Check([&] {
        EXPECT_EQ(game->m_current.x, x + 2) << "the drag went on to its end";
        EXPECT_EQ(game->m_current.rotation, rotation) << "the other screen's touch played as a tap";
      });
  EXPECT_EQ(program.Run(), 0);
}

TEST_F(TouchProgramTest, TheMouseMakesTheSameGesturesAndAStrokeLeavingTheViewStaysItsOwn) {
  ProgramDriver program(m_folder);
  const DropwheelGame* game = nullptr;
  int32_t x = 0;
  program.Focus(true).Click(NewKeyX, KeysY).Ticks(1).Check([&] {
    ASSERT_EQ(program.State(), GAME_RUNNING);
    game = &program.View()->Game();
    x = game->m_current.x;
  });
  program.Mouse(SDL_MOUSEBUTTONDOWN, ViewX, 500).Mouse(SDL_MOUSEMOTION, ViewX - Cell, 500);
  program.Mouse(SDL_MOUSEMOTION, ViewX - 2 * Cell, 600).Check([&] {
    EXPECT_EQ(game->m_moveRequest, -2) << "over the soft keys the stroke is still the view's";
  });
  program.Mouse(SDL_MOUSEBUTTONUP, ViewX - 2 * Cell, 600).Ticks(1).Check([&] {
    EXPECT_EQ(game->m_current.x, x - 2);
    EXPECT_EQ(program.State(), GAME_RUNNING) << "releasing over New pressed nothing";
  });
  program.Mouse(SDL_MOUSEMOTION, ViewX + 3 * Cell, 500).Ticks(1).Check([&] {
    EXPECT_EQ(game->m_current.x, x - 2) << "a move without a press is nothing";
  });
  EXPECT_EQ(program.Run(), 0);
}

TEST_F(TouchProgramTest, TouchAloneAnswersTheQuestionOpensAboutAndExits) {
  ProgramDriver program(m_folder);
  program.Focus(true).Stroke({{NewKeyX, KeysY}}).Ticks(1).Check([&] { ASSERT_EQ(program.State(), GAME_RUNNING); });
  program.Stroke({{NewKeyX, KeysY}}).Check([&] { EXPECT_EQ(program.State(), GAME_PAUSED) << "asked"; });
  program.Check([&, &driver = program] {
    const SDL_Point no = QuestionButton(IDCANCEL);
    driver.Stroke({no});
  });
  program.Check([&] {
    EXPECT_EQ(program.ActiveWindow(), AfxGetMainWnd()->m_hWnd);
    EXPECT_EQ(program.State(), GAME_PAUSED);
  });
  program.Stroke({{ViewX, ViewY}}).Check([&] { EXPECT_EQ(program.State(), GAME_RUNNING) << "a tap resumes"; });
  program.Stroke({{NewKeyX, KeysY}}).Check([&, &driver = program] { driver.Stroke({QuestionButton(IDOK)}); });
  program.Check([&] { EXPECT_EQ(program.State(), GAME_NEW) << "YES"; });
  // "About Dropwheel..." is the menu's upper item; About closes by its title bar's OK.
  program.Stroke({{MenuKeyX, KeysY}}).Stroke({{300, 510}}).Check([&] {
    EXPECT_NE(program.ActiveWindow(), AfxGetMainWnd()->m_hWnd) << "About is up";
  });
  program.Stroke({{480 - 36, 16}}).Check([&] { EXPECT_EQ(program.ActiveWindow(), AfxGetMainWnd()->m_hWnd); });
  program.Stroke({{MenuKeyX, KeysY}}).Stroke({{300, 560}});
  program.Check([] { ADD_FAILURE() << "Exit did not end the program"; });
  EXPECT_EQ(program.Run(), 0);
}

}  // namespace

// The preferences as a player meets them: opened from the menu by keys, by pad and by touch, every
// command given a key (and a pad button) of the player's by pressing it, a key already used
// refused, Defaults, the starting level and the patterns, and every choice kept for the next run.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "game/game_state.h"
#include "platform/fw/win_app.h"
#include "platform/win/window.h"
#include "program_driver.h"
#include "shell/preferences_dlg.h"
#include "tests/persist/temp_folder.h"

namespace {

CPreferencesDlg* ShownPreferences() { return dynamic_cast<CPreferencesDlg*>(CWnd::FromHandle(GetActiveWindow())); }

class PreferencesProgramTest : public testing::Test {
 protected:
  void SetUp() override { SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1"); }
  void TearDown() override { SDL_ResetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS); }

  // The preferences open with the focus on the level's "-"; Tab moves it on by one button: "+",
  // then each command's key and pad button in turn.
  static ProgramDriver& Open(ProgramDriver& program) {
    return program.Key(SDLK_F2).Key(SDLK_RETURN).Check([] { ASSERT_NE(ShownPreferences(), nullptr); });
  }
  static ProgramDriver& Tab(ProgramDriver& program, int times) {
    for (int i = 0; i < times; ++i) program.Key(SDLK_TAB);
    return program;
  }

  TempFolder m_temp;
  std::filesystem::path m_folder = m_temp.Path();
};

TEST_F(PreferencesProgramTest, EveryCommandTakesThePressedKeyAClashIsRefusedAndDefaultsPutsThePhonesBack) {
  {
    ProgramDriver program(m_folder);
    program.Focus(true).Ticks(1);
    Open(program);
    Tab(program, 1);
    // Left, right, down, turn, drop, pause, New, Menu.
    for (const SDL_Keycode key : {SDLK_a, SDLK_d, SDLK_s, SDLK_w, SDLK_SPACE, SDLK_q, SDLK_n, SDLK_k}) {
      Tab(program, 1).Key(SDLK_RETURN).Key(key);
      Tab(program, 1);
    }
    program.Check([] {
      const ControlMap& controls = ShownPreferences()->Chosen().controls;
      EXPECT_TRUE(controls[ControlId::Left].keys == (std::array<uint16_t, 2>{'A', NoKey}));
      EXPECT_TRUE(controls[ControlId::Pause].keys == (std::array<uint16_t, 2>{'Q', NoKey})) << "P and Pause both go";
      EXPECT_TRUE(controls[ControlId::Menu].keys == (std::array<uint16_t, 2>{'K', NoKey}));
    });
    // Menu's key again (left of its pad button), and A, which Left has: refused, with a line that
    // says whose it is.
    program.Key(SDLK_LEFT).Key(SDLK_RETURN).Check([] {
      EXPECT_EQ(ShownPreferences()->Line(), L"Press the key for Menu; Escape keeps it.");
    });
    program.Key(SDLK_a).Check([] {
      EXPECT_EQ(ShownPreferences()->Line(), L"A is already Left's key.");
      EXPECT_EQ(ShownPreferences()->Chosen().controls[ControlId::Menu].keys[0], 'K');
    });
    // M, the sound's, and Escape are no command's: Escape keeps what there was.
    program.Key(SDLK_RETURN).Key(SDLK_m).Check([] {
      EXPECT_EQ(ShownPreferences()->Line(), L"That key cannot be given a command; press another.");
    });
    program.Key(SDLK_ESCAPE).Check([] {
      EXPECT_NE(ShownPreferences(), nullptr) << "Escape while waiting closed the dialog";
      EXPECT_EQ(ShownPreferences()->Line(), L"Menu keeps what it had.");
    });
    program.Key(SDLK_ESCAPE).Check([] { EXPECT_EQ(ShownPreferences(), nullptr); });
    // The game by the new keys alone: the old ones are no command's any more.
    int32_t x = 0;
    int32_t rotation = 0;
    program.Key(SDLK_n).Ticks(1).Check([&] {
      ASSERT_EQ(program.State(), GAME_RUNNING) << "N is New";
      x = program.View()->Game().m_current.x;
      rotation = program.View()->Game().m_current.rotation;
    });
    program.Key(SDLK_LEFT).Key(SDLK_UP).Ticks(1).Check([&] {
      EXPECT_EQ(program.View()->Game().m_current.x, x);
      EXPECT_EQ(program.View()->Game().m_current.rotation, rotation);
    });
    program.Key(SDLK_a).Key(SDLK_a).Key(SDLK_d).Key(SDLK_w).Ticks(1).Check([&] {
      EXPECT_EQ(program.View()->Game().m_current.x, x - 1);
      EXPECT_EQ(program.View()->Game().m_current.rotation, (rotation + 1) % 4);
    });
    program.Key(SDLK_q).Ticks(1).Check([&] { EXPECT_EQ(program.State(), GAME_PAUSED) << "Q pauses"; });
    program.Key(SDLK_SPACE).Ticks(1).Check([&] { EXPECT_EQ(program.State(), GAME_RUNNING) << "Space resumes"; });
    // K is the Menu soft key now, and closes its menu too; F2 opens nothing.
    const auto menuOpen = [] { return GetFocus() != nullptr && GetParent(GetFocus()) != AfxGetMainWnd()->m_hWnd; };
    program.Key(SDLK_F2).Check([&] { EXPECT_FALSE(menuOpen()) << "F2 opened the menu"; });
    program.Key(SDLK_k).Check([&] { EXPECT_TRUE(menuOpen()) << "K opens no menu"; });
    program.Key(SDLK_k).Check([&] { EXPECT_FALSE(menuOpen()) << "K left it open"; });
    EXPECT_EQ(program.Run(), 0);
  }
  const std::string kept = ReadText(m_folder / "settings");
  for (const char* line : {"key.left=A\n", "key.right=D\n", "key.down=S\n", "key.turn=W\n", "key.drop=Space\n",
                           "key.pause=Q\n", "key.new=N\n", "key.menu=K\n"}) {
    EXPECT_NE(kept.find(line), std::string::npos) << line << " is not in:\n" << kept;
  }
  EXPECT_EQ(kept.find("pad."), std::string::npos) << "the pad's buttons did not change";

  // The next run plays by them from the start; Defaults puts the phone's keys back.
  ProgramDriver next(m_folder);
  next.Focus(true).Ticks(1).Key(SDLK_k).Key(SDLK_RETURN).Check([] { ASSERT_NE(ShownPreferences(), nullptr); });
  // Up from the level's "-", at the top, goes on to the last button, Done; left of it, Defaults.
  next.Key(SDLK_UP).Key(SDLK_LEFT).Key(SDLK_RETURN).Check([] {
    EXPECT_TRUE(ShownPreferences()->Chosen().controls == DefaultControls());
    EXPECT_EQ(ShownPreferences()->Line(), L"The phone's keys and buttons are back.");
  });
  next.Key(SDLK_ESCAPE).Key(SDLK_RETURN).Ticks(1).Check([&] {
    EXPECT_EQ(next.State(), GAME_RUNNING) << "Enter resumes the saved game again";
  });
  EXPECT_EQ(next.Run(), 0);
  EXPECT_EQ(ReadText(m_folder / "settings").find("key.left=A"), std::string::npos);
  EXPECT_NE(ReadText(m_folder / "settings").find("key.left=Left\n"), std::string::npos);
}

TEST_F(PreferencesProgramTest, ThePadOpensThemAndGivesACommandAPressedButtonRefusingOneInUse) {
  VirtualGamepad pad;
  ProgramDriver program(m_folder);
  program.Focus(true).Ticks(1).Pad(pad, SDL_CONTROLLER_BUTTON_BACK).Pad(pad, SDL_CONTROLLER_BUTTON_A).Check([] {
    ASSERT_NE(ShownPreferences(), nullptr) << "Back, A: the menu's top item";
  });
  // The d-pad moves the focus as the arrows do: down a row, or across it. A presses.
  const auto to = [&](int downs, bool across) {
    for (int i = 0; i < downs; ++i) program.Pad(pad, SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    if (across) program.Pad(pad, SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    program.Pad(pad, SDL_CONTROLLER_BUTTON_A);
  };
  // Turn's button: X alone, which leaves the d-pad's up free for Left.
  to(4, true);  // below the level's "-": Left's key, Right's, Down's, Turn's; then Turn's button
  program.Pad(pad, SDL_CONTROLLER_BUTTON_X).Check([] {
    EXPECT_TRUE(ShownPreferences()->Chosen().controls[ControlId::Turn].buttons ==
                (std::array<uint8_t, 2>{pad_button::X, NoButton}));
  });
  // A keyboard key while a button is awaited is not taken: it goes on steering.
  program.Key(SDLK_RETURN).Key(SDLK_a).Check([] {
    EXPECT_TRUE(ShownPreferences()->Chosen().controls[ControlId::Turn].buttons ==
                (std::array<uint8_t, 2>{pad_button::X, NoButton}));
  });
  program.Key(SDLK_ESCAPE).Check([] { ASSERT_EQ(ShownPreferences(), nullptr); });
  program.Pad(pad, SDL_CONTROLLER_BUTTON_BACK).Pad(pad, SDL_CONTROLLER_BUTTON_A);
  to(1, true);  // Left's button
  program.Pad(pad, SDL_CONTROLLER_BUTTON_DPAD_UP);
  to(1, false);  // Right's button, below it, then A, which Drop has
  program.Pad(pad, SDL_CONTROLLER_BUTTON_A).Check([] {
    EXPECT_EQ(ShownPreferences()->Line(), L"A is already Drop, resume's button.");
    EXPECT_TRUE(ShownPreferences()->Chosen().controls[ControlId::Right].buttons ==
                (std::array<uint8_t, 2>{pad_button::DpadRight, NoButton}));
  });
  program.Pad(pad, SDL_CONTROLLER_BUTTON_B).Check([] { EXPECT_EQ(ShownPreferences(), nullptr) << "B leaves"; });
  int32_t x = 0;
  int32_t rotation = 0;
  program.Pad(pad, SDL_CONTROLLER_BUTTON_START).Ticks(1).Check([&] {
    ASSERT_EQ(program.State(), GAME_RUNNING);
    x = program.View()->Game().m_current.x;
    rotation = program.View()->Game().m_current.rotation;
  });
  program.Pad(pad, SDL_CONTROLLER_BUTTON_DPAD_UP).Pad(pad, SDL_CONTROLLER_BUTTON_X).Ticks(1).Check([&] {
    EXPECT_EQ(program.View()->Game().m_current.x, x - 1) << "the d-pad's up is Left";
    EXPECT_EQ(program.View()->Game().m_current.rotation, (rotation + 1) % 4);
  });
  program.Key(SDLK_UP).Ticks(1).Check([&] {
    EXPECT_EQ(program.View()->Game().m_current.rotation, (rotation + 2) % 4) << "the keyboard's up still turns";
  });
  EXPECT_EQ(program.Run(), 0);
  const std::string kept = ReadText(m_folder / "settings");
  EXPECT_NE(kept.find("pad.left=DpadUp\n"), std::string::npos) << kept;
  EXPECT_NE(kept.find("pad.turn=X\n"), std::string::npos) << kept;
  EXPECT_EQ(kept.find("key."), std::string::npos) << kept;
}

TEST_F(PreferencesProgramTest, AGameStartedAtLevelTwelveWithPatternsResumesAtItsLevelAndTheChoicesAreKept) {
  {
    ProgramDriver program(m_folder);
    program.Focus(true).Ticks(1);
    // By touch: the menu soft key, then its top item, then the level's "+" eleven times.
    program.Click(360, 614).Click(300, 588 - 4 * 52 + 26).Check([] { ASSERT_NE(ShownPreferences(), nullptr); });
    program.Check([] { ASSERT_EQ(ShownPreferences()->Chosen().startingLevel, 1); });
    program.Key(SDLK_RIGHT);  // "+"
    for (int i = 0; i < 11; ++i) program.Key(SDLK_RETURN);
    program.Check([&] {
      EXPECT_EQ(ShownPreferences()->Chosen().startingLevel, 12);
      EXPECT_EQ(program.Document()->Session().Frame().Patterns(), TilePatterns::Off);
    });
    Tab(program, 17).Key(SDLK_RETURN).Check([] { EXPECT_TRUE(ShownPreferences()->Chosen().patterns); });
    program.Key(SDLK_ESCAPE).Check([&] {
      EXPECT_EQ(program.Document()->Session().Frame().Patterns(), TilePatterns::On) << "the choice reaches the frame";
    });
    program.Key(SDLK_F1).Ticks(1).Check([&] {
      ASSERT_EQ(program.State(), GAME_RUNNING);
      EXPECT_EQ(program.View()->Game().m_level, 12);
    });
    program.Focus(false).Ticks(1);
    EXPECT_EQ(program.Run(), 0);
  }
  EXPECT_EQ(ReadText(m_folder / "settings"), "level=12\npatterns=on\n");
  ProgramDriver next(m_folder);
  next.Focus(true).Ticks(1).Check([&] {
    EXPECT_EQ(next.View()->Game().m_level, 12) << "the saved game resumes at its level";
    EXPECT_EQ(next.Document()->Session().Frame().Patterns(), TilePatterns::On);
  });
  EXPECT_EQ(next.Run(), 0);
}

}  // namespace

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdlib>
#include <fstream>
#include <functional>

#include "game/board.h"
#include "game/game_state.h"
#include "persist/save_file.h"
#include "platform/fw/dialog_layout.h"
#include "platform/fw/frame_wnd.h"
#include "platform/fw/message_box.h"
#include "platform/fw/single_instance.h"
#include "platform/fw/ui_style.h"
#include "platform/fw/win_app.h"
#include "platform/win/close_signals.h"
#include "platform/win/desktop.h"
#include "platform/win/window.h"
#include "program_driver.h"
#include "shell/dropwheel_app.h"
#include "shell/program_run.h"
#include "tests/files/file_at.h"
#include "tests/persist/saved_game_fixture.h"
#include "tests/persist/temp_folder.h"
#include "tests/shell/frame_hook.h"
#include "tests/shell/window_places.h"

namespace {

// Colours as the screen shows them, in 5-6-5.
constexpr uint16_t FrameGrey = 0xE71C;  // (224, 224, 224): the middle of the well's bevel
constexpr uint16_t BarColour = 0x1906;  // (24, 32, 48): the soft-key bar
constexpr uint16_t Yellow = 0xFFE0;     // the idle invitation
constexpr uint16_t Cyan = 0x07FF;       // the resume message

constexpr int WellBevelX = 22, WellBevelY = 300;

class ProgramTest : public testing::Test {
 protected:
  std::uintmax_t SaveFileSize() const {
    std::error_code error;
    const auto size = std::filesystem::file_size(m_folder / "Dropwheel.dat", error);
    return error ? UINTMAX_MAX : size;
  }

  // Pixels of a colour in the band where the blinking messages stand.
  static int MessagePixels(const ProgramDriver& program, uint16_t colour = Yellow) {
    int count = 0;
    for (int y = 588 / 2 - 40; y < 588 / 2 - 10; y += 2) {
      for (int x = 40; x < 440; x += 2) count += program.ShownPixel(x, y) == colour;
    }
    return count;
  }

  // Starts a game: focus, the "New" soft key, one tick.
  static ProgramDriver& StartGame(ProgramDriver& program) {
    return program.Focus(true).Key(SDLK_F1).Ticks(1).Check([&program] { ASSERT_EQ(program.State(), GAME_RUNNING); });
  }

  TempFolder m_temp;
  std::filesystem::path m_folder = m_temp.Path();
};

// The message box shown now, or null.
CMessageBox* ShownMessageBox() { return dynamic_cast<CMessageBox*>(CWnd::FromHandle(GetActiveWindow())); }

TEST_F(ProgramTest, AFirstStartIsIdleWithTheInvitationBlinkingAboveTheSoftKeys) {
  ProgramDriver program(m_folder);
  int lit = -1;
  int dark = -1;
  program.Focus(true).Ticks(1).Check([&] {
    EXPECT_EQ(program.State(), GAME_IDLE);
    EXPECT_EQ(program.ShownPixel(5, 600), BarColour);
    EXPECT_NE(program.ShownPixel(WellBevelX, WellBevelY), FrameGrey) << "no well without a game";
  });
  for (int i = 0; i < 10; ++i) {
    program.Ticks(1).Check([&] {
      if (g_tickCounter % 10 == 0) lit = MessagePixels(program);
      if (g_tickCounter % 10 == 5) dark = MessagePixels(program);
    });
  }
  EXPECT_EQ(program.Run(), 0);
  EXPECT_GT(lit, 20);
  EXPECT_EQ(dark, 0);
  EXPECT_EQ(SaveFileSize(), 0u) << "the start makes an empty saved game; closing while idle writes nothing";
}

TEST_F(ProgramTest, NewStartsAGameThatTheKeysPlay) {
  ProgramDriver program(m_folder);
  int32_t x = 0;
  int32_t rotation = 0;
  StartGame(program).Check([&] {
    EXPECT_EQ(program.ShownPixel(WellBevelX, WellBevelY), FrameGrey);
    x = program.View()->Game().m_current.x;
    rotation = program.View()->Game().m_current.rotation;
  });
  program.Key(SDLK_LEFT).Key(SDLK_LEFT).Key(SDLK_RIGHT).Ticks(1).Check([&] {
    EXPECT_EQ(program.View()->Game().m_current.x, x - 1);
  });
  program.Key(SDLK_UP).Ticks(1).Check(
      [&] { EXPECT_EQ(program.View()->Game().m_current.rotation, (rotation + 1) % 4); });
  // The edit keys have no handler anywhere: they change nothing.
  program.Key(SDLK_c, KMOD_LCTRL).Key(SDLK_x, KMOD_LCTRL).Key(SDLK_v, KMOD_LCTRL).Key(SDLK_z, KMOD_LCTRL).Check([&] {
    EXPECT_EQ(program.State(), GAME_RUNNING);
    EXPECT_EQ(program.View()->Game().m_moveRequest, 0);
    EXPECT_EQ(program.View()->Game().m_rotateRequest, 0);
  });
  program.Key(SDLK_RETURN).Ticks(1).Check([&] { EXPECT_EQ(program.View()->Game().m_landed, 1) << "Enter drops"; });
  EXPECT_EQ(program.Run(), 0);
}

TEST_F(ProgramTest, LosingTheFocusPausesTheGameAndEnterResumesIt) {
  ProgramDriver program(m_folder);
  StartGame(program).Focus(false).Ticks(1).Check([&] { EXPECT_EQ(program.State(), GAME_PAUSED); });
  program.Focus(true).Key(SDLK_RETURN).Check([&] { EXPECT_EQ(program.State(), GAME_RUNNING); });
  program.Ticks(3).Check([&] { EXPECT_EQ(program.State(), GAME_RUNNING); });
  EXPECT_EQ(program.Run(), 0);
}

TEST_F(ProgramTest, PAndThePauseKeyPauseARunningGameAsLosingTheFocusDoesAndNothingElse) {
  ProgramDriver program(m_folder);
  program.Focus(true).Ticks(1).Key(SDLK_p).Key(SDLK_PAUSE).Ticks(1).Check([&] {
    EXPECT_EQ(program.State(), GAME_IDLE);
  });
  StartGame(program);
  for (SDL_Keycode pause : {SDLK_p, SDLK_PAUSE}) {
    program.Key(pause).Check([&] { EXPECT_EQ(program.State(), GAME_PAUSED); });
    program.Ticks(10).Check([&] { EXPECT_GT(MessagePixels(program, Cyan), 20) << "the resume message shows"; });
    program.Key(pause).Check([&] { EXPECT_EQ(program.State(), GAME_PAUSED) << "pausing again does nothing"; });
    program.Key(SDLK_RETURN).Check([&] { EXPECT_EQ(program.State(), GAME_RUNNING); });
  }
  program.Key(SDLK_p, KMOD_LCTRL).Check([&] { EXPECT_EQ(program.State(), GAME_RUNNING) << "Ctrl+P is no pause"; });
  // In the question the keys are the dialog's: P pauses nothing there, and the game stays paused.
  program.Key(SDLK_F1).Key(SDLK_p).Key(SDLK_ESCAPE).Check([&] {
    EXPECT_EQ(program.ActiveWindow(), AfxGetMainWnd()->m_hWnd);
    EXPECT_EQ(program.State(), GAME_PAUSED);
  });
  EXPECT_EQ(program.Run(), 0);
}

TEST_F(ProgramTest, NewOverARunningGameAsksAndNoKeepsItPaused) {
  ProgramDriver program(m_folder);
  uint32_t ticksBefore = 0;
  StartGame(program).Key(SDLK_F1).Check([&] {
    EXPECT_EQ(program.State(), GAME_PAUSED);
    EXPECT_NE(program.ActiveWindow(), AfxGetMainWnd()->m_hWnd) << "the question is up";
    ticksBefore = static_cast<uint32_t>(g_tickCounter);
  });
  program.Ticks(3).Check([&] {
    EXPECT_EQ(static_cast<uint32_t>(g_tickCounter), ticksBefore + 3) << "the game ticks behind the question";
    EXPECT_EQ(program.State(), GAME_PAUSED);
  });
  program.Key(SDLK_ESCAPE).Check([&] {
    EXPECT_EQ(program.State(), GAME_PAUSED);
    EXPECT_EQ(program.ActiveWindow(), AfxGetMainWnd()->m_hWnd);
  });
  program.Key(SDLK_RETURN).Check([&] { EXPECT_EQ(program.State(), GAME_RUNNING) << "Enter resumes"; });
  EXPECT_EQ(program.Run(), 0);
  EXPECT_EQ(SaveFileSize(), 220u) << "closing saves the running game";
}

TEST_F(ProgramTest, EnterInTheQuestionPressesTheFocusedNoButton) {
  ProgramDriver program(m_folder);
  StartGame(program).Key(SDLK_F1).Key(SDLK_RETURN).Check([&] {
    EXPECT_EQ(program.State(), GAME_PAUSED);
    EXPECT_EQ(program.ActiveWindow(), AfxGetMainWnd()->m_hWnd);
  });
  EXPECT_EQ(program.Run(), 0);
}

// Where the new-game question's buttons and the title bar's OK button lie on the 480 x 640 window,
// by the dialog font's units as the dialog lays them out.
struct QuestionPlaces {
  POINT yes, no, titleOk;
};
QuestionPlaces PlacesOfTheQuestion() {
  const DialogBaseUnits units = DialogBaseUnits::Of(ui_style::Font());
  const int32_t titleHeight = units.y + 16;
  const int32_t buttonY = titleHeight + units.ToPixelsY(28 + 7);
  return {{units.ToPixelsX(14 + 25), buttonY}, {units.ToPixelsX(69 + 25), buttonY}, {480 - 36, titleHeight / 2}};
}

TEST_F(ProgramTest, TapsInTheQuestionActWhereTheyAreReleased) {
  struct Case {
    const char* name;
    bool onYes;         // pressed on YES (else on the title bar's OK)
    bool releasedOnNo;  // and released on NO (else where pressed)
    int32_t state;
  };
  const QuestionPlaces places = PlacesOfTheQuestion();
  for (const Case& c : {Case{"press and release on YES", true, false, GAME_NEW},
                        Case{"press on YES, release on NO", true, true, GAME_PAUSED},
                        Case{"the title bar's OK", false, false, GAME_NEW}}) {
    std::filesystem::remove(m_folder / "Dropwheel.dat");
    ProgramDriver program(m_folder);
    const POINT down = c.onYes ? places.yes : places.titleOk;
    const POINT up = c.releasedOnNo ? places.no : down;
    StartGame(program).Key(SDLK_F1).Press(down.x, down.y).Release(up.x, up.y).Check([&] {
      EXPECT_EQ(program.State(), c.state) << c.name;
      EXPECT_EQ(program.ActiveWindow() == AfxGetMainWnd()->m_hWnd, c.state == GAME_NEW) << c.name;
    });
    if (c.releasedOnNo) program.Key(SDLK_ESCAPE);  // the question is still up
    EXPECT_EQ(program.Run(), 0) << c.name;
  }
}

TEST_F(ProgramTest, YesEmptiesTheSavedGameAndStartsANewOne) {
  {
    ProgramDriver first(m_folder);
    StartGame(first).Ticks(30);
    EXPECT_EQ(first.Run(), 0);
  }
  ASSERT_EQ(SaveFileSize(), 220u);
  ProgramDriver program(m_folder);
  program.Focus(true).Ticks(1).Check([&] { EXPECT_EQ(program.State(), GAME_PAUSED); });
  // Tab moves the focus from NO to YES; Enter presses it.
  program.Key(SDLK_F1).Key(SDLK_TAB).Key(SDLK_RETURN).Check([&] {
    EXPECT_EQ(program.State(), GAME_NEW);
    EXPECT_EQ(SaveFileSize(), 0u);
  });
  program.Ticks(1).Check([&] {
    EXPECT_EQ(program.State(), GAME_RUNNING);
    EXPECT_EQ(program.View()->Game().m_score, 0);
  });
  EXPECT_EQ(program.Run(), 0);
}

TEST_F(ProgramTest, ControlNActsAsNewAndEveryNewLeavesOneTimer) {
  ProgramDriver program(m_folder);
  int32_t ticks = 0;
  program.Focus(true).Key(SDLK_n, KMOD_LCTRL).Check([&] { EXPECT_EQ(program.State(), GAME_NEW); });
  program.Key(SDLK_n, KMOD_LCTRL).Key(SDLK_F1).Check([&] { ticks = g_tickCounter; });
  program.Ticks(1).Check([&] {
    EXPECT_EQ(program.State(), GAME_RUNNING);
    EXPECT_EQ(g_tickCounter, ticks + 1) << "three initial updates, one 25 ms timer";
  });
  EXPECT_EQ(program.Run(), 0);
}

// Resources without the menu bar: the frame cannot build its soft keys.
class NoMenuBar : public ProgramResources {
 public:
  std::vector<SoftKey> LoadMenuBar(UINT) const override { return {}; }
};

TEST_F(ProgramTest, WithoutItsMenuBarTheProgramEndsAndTheDevicesAreNotTouched) {
  const NoMenuBar resources;
  ProgramDriver program(m_folder, &resources);
  const HWND hookedBefore = program.ThisRun().m_bridge.m_hHookedWnd;
  program.Check([] { ASSERT_NE(ShownMessageBox(), nullptr) << "the failure is not shown"; }).Key(SDLK_RETURN).Check([] {
    ADD_FAILURE() << "the program ran";
  });
  testing::internal::CaptureStderr();
  EXPECT_EQ(program.Run(), 1);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("Failed to create empty document."), std::string::npos);
  EXPECT_EQ(program.ThisRun().m_bridge.m_hHookedWnd, hookedBefore) << "no window was hooked";
  EXPECT_EQ(AfxGetMainWnd(), nullptr);
}

TEST_F(ProgramTest, AboutOpensFromTheMenuAndClosesByEnterAndByEscapeWithTheGamePausedBehind) {
  ProgramDriver program(m_folder);
  StartGame(program);
  for (SDL_Keycode close : {SDLK_RETURN, SDLK_ESCAPE}) {
    program.Key(SDLK_F2).Key(SDLK_DOWN).Key(SDLK_DOWN).Key(SDLK_RETURN).Ticks(2).Check([&] {
      EXPECT_NE(program.ActiveWindow(), AfxGetMainWnd()->m_hWnd) << "About is up";
      EXPECT_EQ(program.State(), GAME_PAUSED);
    });
    program.Key(close).Check([&] { EXPECT_EQ(program.ActiveWindow(), AfxGetMainWnd()->m_hWnd); });
    program.Key(SDLK_RETURN).Check([&] { EXPECT_EQ(program.State(), GAME_RUNNING); });
  }
  EXPECT_EQ(program.Run(), 0);
}

// The file's head is the document's two version words, whatever they hold.
TEST_F(ProgramTest, TheSavedGameStartsWithTheDocumentsVersionWords) {
  ProgramDriver program(m_folder);
  StartGame(program).Check([&] {
    EXPECT_EQ(program.Document()->Session().m_versionMajor, 0);
    EXPECT_EQ(program.Document()->Session().m_versionMinor, 3);
    program.Document()->Session().m_versionMajor = 0x01020304;
    program.Document()->Session().m_versionMinor = 7;
  });
  EXPECT_EQ(program.Run(), 0);
  std::ifstream file(m_folder / "Dropwheel.dat", std::ios::binary);
  std::array<unsigned char, 8> head{};
  ASSERT_TRUE(file.read(reinterpret_cast<char*>(head.data()), head.size()));
  EXPECT_EQ(head, (std::array<unsigned char, 8>{4, 3, 2, 1, 7, 0, 0, 0}));
}

TEST_F(ProgramTest, AboutClosesByItsTitleBarOk) {
  ProgramDriver program(m_folder);
  const POINT ok = PlacesOfTheQuestion().titleOk;
  StartGame(program).Key(SDLK_F2).Key(SDLK_DOWN).Key(SDLK_DOWN).Key(SDLK_RETURN).Check([&] {
    EXPECT_NE(program.ActiveWindow(), AfxGetMainWnd()->m_hWnd) << "About is up";
  });
  program.Click(ok.x, ok.y).Check([&] { EXPECT_EQ(program.ActiveWindow(), AfxGetMainWnd()->m_hWnd); });
  EXPECT_EQ(program.Run(), 0);
}

TEST_F(ProgramTest, ExitFromTheMenuByMouseSavesTheGameAndTheNextStartOffersIt) {
  {
    ProgramDriver program(m_folder);
    StartGame(program).Click(MenuKeyX, KeysY).Click(300, 560);  // "Exit", the menu's lower item
    EXPECT_EQ(program.Run(), 0);
  }
  EXPECT_EQ(SaveFileSize(), 220u);
  ProgramDriver next(m_folder);
  next.Check([&] { EXPECT_EQ(next.State(), GAME_RESUMABLE); });
  next.Ticks(1).Check([&] { EXPECT_EQ(next.State(), GAME_PAUSED); });
  next.Click(NewKeyX, KeysY).Check([&] {
    EXPECT_NE(next.ActiveWindow(), AfxGetMainWnd()->m_hWnd) << "New over a restored game asks";
  });
  next.Key(SDLK_ESCAPE);
  EXPECT_EQ(next.Run(), 0);
}

// A window of twice the phone's size shows the phone's screen magnified twice: every place of the
// game, the soft keys and their menu is where it was, at twice its coordinates.
TEST_F(ProgramTest, AWindowTwiceTheSizeShowsEverythingTwiceAsLargeAndTakesClicksThere) {
  {
    ProgramDriver program(m_folder);
    program.Focus(true).Resize(2 * 480, 2 * 640).Ticks(1).Check([&] {
      EXPECT_EQ(program.View()->Frame().Layout(), ComputeLayout(480, 588));
      EXPECT_EQ(program.ShownPixel(2 * 5, 2 * 600 + 1), BarColour);
    });
    program.Click(2 * NewKeyX, 2 * KeysY).Ticks(1).Check([&] {
      ASSERT_EQ(program.State(), GAME_RUNNING) << "the magnified New key was not pressed";
      for (const auto& [dx, dy] : {std::pair{0, 0}, {1, 0}, {0, 1}, {1, 1}}) {
        EXPECT_EQ(program.ShownPixel(2 * WellBevelX + dx, 2 * WellBevelY + dy), FrameGrey);
      }
      EXPECT_NE(program.ShownPixel(WellBevelX, WellBevelY), FrameGrey) << "the bevel at its unmagnified place";
    });
    program.Click(2 * MenuKeyX, 2 * KeysY).Click(2 * 300, 2 * 560);  // "Exit", the menu's lower item
    EXPECT_EQ(program.Run(), 0);
  }
  EXPECT_EQ(SaveFileSize(), 220u) << "Exit from the magnified menu saves the game";
}

TEST_F(ProgramTest, ClosingWhilePausedKeepsExactlyTheGameThatWasPaused) {
  SavedGame shown;
  {
    ProgramDriver program(m_folder);
    StartGame(program).Key(SDLK_LEFT).Ticks(3).Focus(false).Ticks(1).Check([&] {
      ASSERT_EQ(program.State(), GAME_PAUSED);
      shown = SavedGameOf(program.View()->Game(), g_board);
    });
    EXPECT_EQ(program.Run(), 0);
  }
  const SavedGameBytes expected = EncodeSavedGame(shown);
  EXPECT_EQ(ReadBytes(m_folder / "Dropwheel.dat"), std::vector<uint8_t>(expected.begin(), expected.end()));
}

// A game that has ended is never offered again: the end empties its save at once, as a confirmed
// New does, so that neither a close nor a kill brings it back or lets it enter the scores twice.
TEST_F(ProgramTest, AGameThatEndsEmptiesItsSaveAtOnceAndTheNextStartOffersNone) {
  WriteBytes(m_folder / "Dropwheel.dat", EncodeSavedGame(AlmostOverGame()));
  {
    ProgramDriver program(m_folder);
    program.Check([&] { ASSERT_EQ(program.State(), GAME_RESUMABLE); });
    program.Focus(true).Ticks(1).Key(SDLK_RETURN).Key(SDLK_RETURN).Ticks(3).Check([&] {
      ASSERT_EQ(program.State(), GAME_OVER);
      EXPECT_EQ(SaveFileSize(), 0u) << "the ended game is still in its file";
    });
    EXPECT_EQ(program.Run(), 0);
  }
  EXPECT_EQ(SaveFileSize(), 0u);
  ProgramDriver next(m_folder);
  next.Check([&] { EXPECT_EQ(next.State(), GAME_IDLE); });
  EXPECT_EQ(next.Run(), 0);
}

// The window's own close button, whatever is open over the game: the program ends as by Exit.
TEST_F(ProgramTest, ClosingTheWindowKeepsTheGameWhateverIsOpen) {
  const struct {
    const char* name;
    std::function<void(ProgramDriver&)> open;
  } cases[] = {
      {"the game alone", [](ProgramDriver&) {}},
      {"the new-game question", [](ProgramDriver& program) { program.Key(SDLK_F1); }},
      {"About",
       [](ProgramDriver& program) { program.Key(SDLK_F2).Key(SDLK_DOWN).Key(SDLK_DOWN).Key(SDLK_RETURN).Ticks(2); }},
  };
  for (const auto& situation : cases) {
    SCOPED_TRACE(situation.name);
    std::filesystem::remove(m_folder / "Dropwheel.dat");
    ProgramDriver program(m_folder);
    StartGame(program);
    situation.open(program);
    program.Check([&] {
      if (std::string(situation.name) != "the game alone") {
        EXPECT_NE(program.ActiveWindow(), AfxGetMainWnd()->m_hWnd) << "a dialog is open";
      }
    });
    program.CloseWindow();
    EXPECT_EQ(program.Run(), 0);
    GameFields fields;
    Board board;
    EXPECT_EQ(ReadSavedGame(FileAt(m_folder / "Dropwheel.dat"), fields, board).state, GAME_RESUMABLE);
  }
}

// A window's place on the screen, in frame pixels: left, top, right, bottom.
WINRECT ScreenRectOf(HWND window) {
  WINRECT client{};
  GetClientRect(window, &client);
  int32_t left = 0;
  int32_t top = 0;
  ClientToScreen(window, &left, &top);
  return {left, top, left + client.right, top + client.bottom};
}

bool operator==(const WINRECT& a, const WINRECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

WINRECT ScreenRect() { return {0, 0, GetNativeScreen()->ClientWidth(), GetNativeScreen()->ClientHeight()}; }

// The menu stands over its soft key; a resize, or F11 switching to the whole screen and back,
// moves that key: the menu closes, as a desktop's menus do, and nothing but the frame (and a
// dialog over it) is fitted to the new screen.
TEST_F(ProgramTest, AResizeOrTheWholeScreenClosesTheMenuAndADialogFollowsTheScreen) {
  ProgramDriver program(m_folder);
  HWND menu = nullptr;
  const auto menuOpen = [&] {
    menu = GetFocus();
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(GetParent(menu), AfxGetMainWnd()->m_hWnd) << "the focus is not in a top-level popup";
    ASSERT_NE(menu, AfxGetMainWnd()->m_hWnd);
    const WINRECT place = ScreenRectOf(menu);
    EXPECT_EQ(place.right, ScreenRect().right) << "the menu ends at the right edge, over the Menu key";
    EXPECT_EQ(place.bottom, ScreenRect().bottom - ui_style::BarHeight) << "the menu stands on the soft-key bar";
    EXPECT_LT(place.right - place.left, ScreenRect().right) << "the menu is narrower than the window";
  };
  const auto menuClosedAndFrameFitted = [&](const WINRECT& before) {
    return [&, before] {
      EXPECT_FALSE(IsWindow(menu)) << "the menu is still open";
      EXPECT_FALSE(ScreenRect() == before) << "the screen did not change";
      EXPECT_TRUE(ScreenRectOf(AfxGetMainWnd()->m_hWnd) == ScreenRect());
      EXPECT_EQ(GetFocus(), program.View()->m_hWnd) << "the game has the keys again";
    };
  };
  const WINRECT phone{0, 0, 480, 640};
  const WINRECT large{0, 0, 800, 600};
  StartGame(program).Key(SDLK_F2).Check(menuOpen).Resize(800, 600).Check(menuClosedAndFrameFitted(phone));
  program.Key(SDLK_F2).Check(menuOpen).Key(SDLK_F11).Check(menuClosedAndFrameFitted(large));
  program.Key(SDLK_F2).Check(menuOpen).Key(SDLK_F11).Check([&] {
    EXPECT_FALSE(IsWindow(menu)) << "the menu is still open";
    // (SDL's headless driver reports no new size on the way back: the Xvfb tests see it.)
  });
  // About over the game is as large as the screen, before and after.
  program.Key(SDLK_F2).Key(SDLK_DOWN).Key(SDLK_DOWN).Key(SDLK_RETURN).Resize(480, 640).Check([&] {
    const HWND about = GetActiveWindow();
    ASSERT_NE(about, AfxGetMainWnd()->m_hWnd) << "About is not open";
    EXPECT_TRUE(ScreenRectOf(about) == phone);
  });
  program.Key(SDLK_ESCAPE);
  EXPECT_EQ(program.Run(), 0);
}

// Makes the saved game's place something that no game can be written to.
void BlockTheSavedGame(ProgramDriver& program) {
  program.Check([&program] {
    std::filesystem::remove(program.SaveFile());
    std::filesystem::create_directory(program.SaveFile());
  });
}

// A closing signal (the session ending, the terminal closed) never waits on a person: a save that
// fails says so on standard error, with the path and the reason, and the status says the game was
// not kept. No box comes up: one would leave the script with nothing to answer it.
TEST_F(ProgramTest, ASaveThatFailsAtASignalsCloseSaysWhereAndWhyAndEndsWithStatusOneWithoutAsking) {
  ProgramDriver program(m_folder);
  BlockTheSavedGame(StartGame(program));
  program.Check([] { PostCloseRequest(*MessageQueue::OfCurrentThread()); });
  testing::internal::CaptureStderr();
  const int status = program.Run();
  const std::string err = testing::internal::GetCapturedStderr();

  EXPECT_EQ(status, 1);
  EXPECT_NE(err.find("cannot save the game to '" + (m_folder / "Dropwheel.dat").string() + "': not a regular file."),
            std::string::npos)
      << err;
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
}

// The player's own close asks, in a box of the program's own drawn over the whole window at
// 800 x 600: Retry tries again (and asks again while the save still fails), Cancel closes without
// the game; each failure is on standard error too.
TEST_F(ProgramTest, ASaveThatFailsAtThePlayersCloseOffersRetryAndCancelInABoxAsWideAsTheWindow) {
  ProgramDriver program(m_folder);
  int boxes = 0;
  const auto boxUp = [&] {
    CMessageBox* box = ShownMessageBox();
    ASSERT_NE(box, nullptr) << "no message box is up";
    ++boxes;
    EXPECT_TRUE(ScreenRectOf(box->m_hWnd) == ScreenRect());
    EXPECT_EQ(ScreenRect().right, 800);
    EXPECT_EQ(program.ShownPixel(5, 5), 0x0193) << "the box's title bar, (0, 51, 153)";
  };
  BlockTheSavedGame(StartGame(program).Resize(800, 600));
  program.CloseWindow().Check(boxUp).Key(SDLK_RETURN).Check(boxUp).Key(SDLK_ESCAPE);
  testing::internal::CaptureStderr();
  const int status = program.Run();
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(status, 1);
  EXPECT_EQ(boxes, 2) << "Retry asked again";
  const std::string line = "Dropwheel: cannot save the game to '" + (m_folder / "Dropwheel.dat").string() +
                           "': not a regular file. Retry, or Cancel to close without saving.\n";
  EXPECT_EQ(err, line + line);
}

// Retry once the cause is gone keeps the game; a signal while the box is up ends it as Cancel
// at once, and the program after it, without a second question.
TEST_F(ProgramTest, RetryAfterTheCauseIsGoneKeepsTheGameAndASignalEndsTheBoxAsCancel) {
  {
    ProgramDriver program(m_folder);
    BlockTheSavedGame(StartGame(program));
    program.CloseWindow()
        .Check([&] {
          ASSERT_NE(ShownMessageBox(), nullptr);
          std::filesystem::remove(program.SaveFile());
        })
        .Key(SDLK_RETURN);
    testing::internal::CaptureStderr();
    EXPECT_EQ(program.Run(), 0);
    testing::internal::GetCapturedStderr();
    GameFields fields;
    Board board;
    EXPECT_EQ(ReadSavedGame(FileAt(m_folder / "Dropwheel.dat"), fields, board).state, GAME_RESUMABLE);
  }
  std::filesystem::remove(m_folder / "Dropwheel.dat");
  ProgramDriver program(m_folder);
  BlockTheSavedGame(StartGame(program));
  program.CloseWindow()
      .Check([] { ASSERT_NE(ShownMessageBox(), nullptr); })
      .Check([] { PostCloseRequest(*MessageQueue::OfCurrentThread()); })
      .Check([] { FAIL() << "the program lived on after the signal"; });
  testing::internal::CaptureStderr();
  const int status = program.Run();
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(status, 1);
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << "one question and no second: " << err;
}

// The frame's procedure, hooked in front of the framework's as the wheel hook is.
std::atomic<int> g_raiseMessages = 0;
LRESULT RaiseCountingProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_RAISE_INSTANCE) ++g_raiseMessages;
  return PassToFrame(hWnd, message, wParam, lParam);
}

// What a writer killed part-way left beside any of the player's files (the saved game, the best
// scores, the settings) goes when the program starts; nothing else does.
TEST_F(ProgramTest, TemporaryFilesThatAKilledWriterLeftAreRemovedAtTheStart) {
  for (const char* name : {".Dropwheel.dat.abcdef", ".scores.Xy12Zq", ".settings.000000", ".scores.tmp", "notes"}) {
    WriteBytes(m_folder / name, std::vector<uint8_t>{1});
  }
  ProgramDriver program(m_folder);
  program.Check([&] {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(m_folder)) {
      const std::string name = entry.path().filename();
      if (name != "Dropwheel.dat" && !name.ends_with(".lock") && !name.ends_with(".sock")) names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{".scores.tmp", "notes"}));
  });
  EXPECT_EQ(program.Run(), 0);
}

// A lock file that is not a plain file (here a folder) keeps no second copy out: no window opens,
// and the start says what stands in the lock file's place, and where.
TEST_F(ProgramTest, ALockFileThatIsNotAPlainFileKeepsTheProgramFromStartingAndSaysWhy) {
  const std::filesystem::path lock = m_folder / ".Dropwheel.dat.lock";
  std::filesystem::create_directory(lock);
  ProgramDriver program(m_folder);
  program.Check([&] {
    EXPECT_NE(ShownMessageBox(), nullptr);
    EXPECT_EQ(program.Document(), nullptr) << "the game's window was made";
  });
  program.Key(SDLK_RETURN);
  testing::internal::CaptureStderr();
  EXPECT_EQ(program.Run(), 1);
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find(lock.string() + " is a folder, not a lock file. Remove it"), std::string::npos) << err;
  EXPECT_TRUE(std::filesystem::is_directory(lock));
}

TEST_F(ProgramTest, ASecondStartRaisesTheRunningProgram) {
  ProgramDriver program(m_folder);
  SingleInstance::Outcome outcome = SingleInstance::Outcome::First;
  program.Focus(true).Ticks(1).Check([&] {
    HookMainFrame(&RaiseCountingProc);
    SingleInstance::Options options;
    options.key = FileAt(program.SaveFile());
    options.wait = [](uint32_t) {};
    long holder = 0;
    SingleInstance::Claim(
        options, [] { return true; }, outcome, holder);
  });
  program.Check([&] {
    EXPECT_EQ(outcome, SingleInstance::Outcome::RaisedOther);
    EXPECT_EQ(g_raiseMessages, 1);
    EXPECT_EQ(GetForegroundWindow(), AfxGetMainWnd()->m_hWnd);
  });
  EXPECT_EQ(program.Run(), 0);
}

}  // namespace

namespace {

// A saved game that is there but cannot be read (a folder in its place, as a read failing with
// EIO or a file the player may not read; or a record with a field out of range) is never replaced
// unseen: the start says so, New asks as over a game in progress, and the first save moves it
// aside first and says where.
struct UnreadCase {
  const char* name;
  std::size_t offset;  // the byte of the fixture changed; SIZE_MAX for a folder in the file's place
  uint8_t value;
  const char* reason;
};

void PrintTo(const UnreadCase& unread, std::ostream* out) { *out << unread.name; }

class UnreadSavedGame : public ProgramTest, public testing::WithParamInterface<UnreadCase> {};

TEST_P(UnreadSavedGame, IsToldOfAskedForAndMovedAsideBeforeTheFirstSave) {
  const UnreadCase& unread = GetParam();
  std::vector<uint8_t> kept = FixtureFile();
  if (unread.offset == SIZE_MAX) {
    std::filesystem::create_directory(m_folder / "Dropwheel.dat");
    WriteBytes(m_folder / "Dropwheel.dat/inside", kept);
  } else {
    kept[unread.offset] = unread.value;
    WriteBytes(m_folder / "Dropwheel.dat", kept);
  }
  const auto keptWhole = [&](const std::filesystem::path& file) {
    return ReadBytes(unread.offset == SIZE_MAX ? file / "inside" : file) == kept;
  };
  ProgramDriver program(m_folder);
  testing::internal::CaptureStderr();
  std::string startErrors;
  program.Focus(true).Check([&] {
    startErrors = testing::internal::GetCapturedStderr();
    EXPECT_EQ(program.State(), GAME_IDLE);
    EXPECT_NE(program.ActiveWindow(), AfxGetMainWnd()->m_hWnd) << "no message box at the start";
  });
  // Enter closes the message; then New asks.
  program.Key(SDLK_RETURN).Ticks(1).Key(SDLK_F1).Check([&] {
    EXPECT_NE(program.ActiveWindow(), AfxGetMainWnd()->m_hWnd) << "New did not ask";
    EXPECT_TRUE(keptWhole(m_folder / "Dropwheel.dat"));
    testing::internal::CaptureStderr();
  });
  // Tab moves the focus from NO to YES; Enter presses it.
  program.Key(SDLK_TAB).Key(SDLK_RETURN).Ticks(1).Check([&] { EXPECT_EQ(program.State(), GAME_RUNNING); });
  EXPECT_EQ(program.Run(), 0);
  const std::string laterErrors = testing::internal::GetCapturedStderr();

  EXPECT_NE(
      startErrors.find("cannot read the saved game '" + (m_folder / "Dropwheel.dat").string() + "': " + unread.reason),
      std::string::npos)
      << startErrors;
  EXPECT_NE(startErrors.find("cannot be read (" + std::string(unread.reason) + "). It is kept"), std::string::npos)
      << "no message at the start: " << startErrors;
  std::vector<std::filesystem::path> aside;
  for (const auto& entry : std::filesystem::directory_iterator(m_folder)) {
    if (entry.path().filename().string().starts_with("Dropwheel.dat.unread-")) aside.push_back(entry.path());
  }
  ASSERT_EQ(aside.size(), 1u) << laterErrors;
  EXPECT_TRUE(keptWhole(aside[0])) << "the unread game is kept whole";
  EXPECT_NE(laterErrors.find("kept as '" + aside[0].string() + "'"), std::string::npos) << laterErrors;
  EXPECT_EQ(SaveFileSize(), 220u) << "the new game is saved in the usual place";
}

INSTANTIATE_TEST_SUITE_P(
    Files, UnreadSavedGame,
    testing::Values(UnreadCase{"AFolder", SIZE_MAX, 0, "not a regular file"},
                    UnreadCase{"LevelZero", saved_game_offset::Level, 0, "damaged: bad level"},
                    UnreadCase{"AScoreOfAMillion", saved_game_offset::Score + 2, 0x10, "damaged: bad score"},
                    UnreadCase{"AShapeOutOfRange", saved_game_offset::Current + 8, 7, "damaged: bad shape"},
                    UnreadCase{"ARotationOutOfRange", saved_game_offset::Next + 9, 4, "damaged: bad rotation"},
                    UnreadCase{"AColourOutOfRange", saved_game_offset::Current + 10, 4, "damaged: bad colour"},
                    UnreadCase{"ACellOfFive", saved_game_offset::Cells + 100, 5, "damaged: bad well cell"}),
    [](const auto& generated) { return std::string(generated.param.name); });

}  // namespace

// The best-scores table in the running program: filled by games that end, opened from the menu
// by keys, gamepad and touch, marked, and printed by `dropwheel --scores`.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "game/game_state.h"
#include "persist/save_file.h"
#include "persist/scores_text.h"
#include "platform/fw/dialog_layout.h"
#include "platform/fw/ui_style.h"
#include "platform/fw/win_app.h"
#include "platform/win/wide_text.h"
#include "program_driver.h"
#include "res/resource_tables.h"
#include "shell/print_scores.h"
#include "shell/score_texts.h"
#include "tests/persist/saved_game_fixture.h"
#include "tests/persist/temp_folder.h"
#include "tests/shell/window_places.h"
#include "tests/support/run_command.h"

namespace {

constexpr uint16_t Highlight = 0x0193;              // (0, 51, 153) in 5-6-5: the marked row's band
constexpr int BestScoresItemY = 588 - 3 * 52 + 26;  // the second of the menu's four items

std::string ReadText(const std::filesystem::path& path) {
  const std::vector<uint8_t> bytes = ReadBytes(path);
  return {bytes.begin(), bytes.end()};
}

// A table of ten games, 1000 down to 100.
std::string FullTableText() {
  // The heading line comes first, then score, level and time for each game. With ten games the
  // table is full, and a new game has to beat the lowest score, 100.
  std::string text = "dropwheel scores 1\n";
  for (int i = 10; i >= 1; --i) text += std::to_string(i * 100) + " 2 2026-01-01T08:00:00\n";
  return text;
}

// The middle of each row of the table in the window, heading row first, and a point inside the
// Date column, where a row's band shows beside its text.
struct TablePlaces {
  // Index 0 is the heading, so the index of a game's row is its rank.
  int32_t rowY[11];
  int32_t bandX;
  POINT titleOk;
};
// The places are worked out from the dialog font's units, so they move with the font. Rows are 10
// units high and start at 6; row 3 has its middle at 6 + 30 + 5 = 41 units below the title bar.
TablePlaces PlacesOfTheTable(int32_t windowWidth = 480) {
  const DialogBaseUnits units = DialogBaseUnits::Of(ui_style::Font());
  const int32_t titleHeight = units.y + 16;
  TablePlaces places{};
  for (int row = 0; row < 11; ++row) places.rowY[row] = titleHeight + units.ToPixelsY(6 + 10 * row + 5);
  places.bandX = units.ToPixelsX(142);
  places.titleOk = {windowWidth - 36, titleHeight / 2};
  return places;
}

// Pixels other than the window's white along a row of the table: its text.
int InkInRow(const ProgramDriver& program, int32_t y) {
  int ink = 0;
  // The band of a marked row would count as ink too. In a window at twice the size, these 480
  // columns are its left half.
  for (int x = 0; x < 480; ++x) ink += program.ShownPixel(x, y) != 0xFFFF;
  return ink;
}

class BestScoresTest : public testing::Test {
 protected:
  // The dummy video driver gives no window the keyboard focus, without which SDL holds back
  // gamepad presses.
  void SetUp() override { SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1"); }
  // The hint is global to SDL, so it is taken back for the tests that follow in the same process.
  void TearDown() override { SDL_ResetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS); }

  // The game close to its end, resumed and played out: it ends on its own within a few ticks.
  void PlayTheLastPiece(ProgramDriver& program) {
    // The test must have put an almost finished game in the folder before it made the program.
    program.Focus(true).Ticks(1).Key(SDLK_RETURN).Key(SDLK_RETURN).Ticks(3).Check([&] {
      // A failed ASSERT leaves just this lambda; the steps after the check still run.
      ASSERT_EQ(program.State(), GAME_OVER);
    });
  }

  // Declared before m_folder, which is set from it: members are initialised in the order of their
  // declaration.
  TempFolder m_temp;
  const std::filesystem::path m_folder = m_temp.Path();
};

TEST_F(BestScoresTest, TheMenuOpensItByKeysAndByGamepadAndItClosesTheWaysAboutDoes) {
  WriteText(m_folder / "scores", FullTableText());
  const TablePlaces places = PlacesOfTheTable();
  VirtualGamepad pad;
  ProgramDriver program(m_folder);
  const struct {
    const char* name;
    std::function<void()> open;
    std::function<void()> close;
  } ways[] = {
      {"F2, Down, Enter; Enter", [&] { program.Key(SDLK_F2).Key(SDLK_DOWN).Key(SDLK_RETURN); },
       [&] { program.Key(SDLK_RETURN); }},
      {"F2, Down, Enter; Escape", [&] { program.Key(SDLK_F2).Key(SDLK_DOWN).Key(SDLK_RETURN); },
       [&] { program.Key(SDLK_ESCAPE); }},
      {"Back, Down, A; B",
       [&] {
         program.Pad(pad, SDL_CONTROLLER_BUTTON_BACK)
             .Pad(pad, SDL_CONTROLLER_BUTTON_DPAD_DOWN)
             .Pad(pad, SDL_CONTROLLER_BUTTON_A);
       },
       [&] { program.Pad(pad, SDL_CONTROLLER_BUTTON_B); }},
  };
  program.Focus(true).Key(SDLK_F1).Ticks(1);
  for (const auto& way : ways) {
    way.open();
    program.Ticks(2).Check([&] {
      SCOPED_TRACE(way.name);
      EXPECT_NE(program.ActiveWindow(), AfxGetMainWnd()->m_hWnd) << "the table is up";
      EXPECT_EQ(program.State(), GAME_PAUSED);
      EXPECT_GT(InkInRow(program, places.rowY[10]), 20) << "the tenth game shows, lowest of all";
      EXPECT_EQ(program.ShownPixel(places.bandX, places.rowY[1]), 0xFFFF) << "no game of this run is marked";
    });
    way.close();
    program.Check([&] {
      SCOPED_TRACE(way.name);
      EXPECT_EQ(program.ActiveWindow(), AfxGetMainWnd()->m_hWnd);
    });
    program.Key(SDLK_RETURN);
  }
  EXPECT_EQ(program.Run(), 0);
  EXPECT_EQ(ReadText(m_folder / "scores"), FullTableText()) << "looking changes nothing";
}

// Taps on "Menu", on "Best scores..." and on the title bar's OK, in a window at twice the phone's
// size as at its own.
TEST_F(BestScoresTest, TapsOpenItFromTheMenuAndCloseItByTheTitleBarsOkAtEveryZoom) {
  WriteText(m_folder / "scores", FullTableText());
  for (int zoom : {1, 2}) {
    SCOPED_TRACE(zoom);
    const TablePlaces places = PlacesOfTheTable();
    // A new program for each zoom, on the same folder: the scores file written once above serves
    // both.
    ProgramDriver program(m_folder);
    program.Focus(true).Resize(480 * zoom, 640 * zoom).Ticks(1);
    // The places are those of the 480 x 640 window, multiplied by the zoom.
    program.Click(MenuKeyX * zoom, KeysY * zoom).Click(300 * zoom, BestScoresItemY * zoom).Ticks(1).Check([&] {
      EXPECT_NE(program.ActiveWindow(), AfxGetMainWnd()->m_hWnd) << "the table is up";
      // Strokes are twice as wide at twice the size, so the least amount of ink grows with the
      // zoom.
      EXPECT_GT(InkInRow(program, places.rowY[10] * zoom), 20 * zoom);
    });
    program.Click(places.titleOk.x * zoom, places.titleOk.y * zoom).Check([&] {
      EXPECT_EQ(program.ActiveWindow(), AfxGetMainWnd()->m_hWnd);
    });
    EXPECT_EQ(program.Run(), 0);
  }
}

TEST_F(BestScoresTest, AGameThatEndsEntersInItsPlaceMarkedAndKeptForTheNextStart) {
  WriteText(m_folder / "scores",
            "dropwheel scores 1\n9000 9 2026-01-01T08:00:00\n5000 7 2026-01-02T08:00:00\n100 1 "
            "2026-01-03T08:00:00\n");
  const SavedGameBytes almostOver = EncodeSavedGame(AlmostOverGame());
  WriteBytes(m_folder / "Dropwheel.dat", almostOver);
  const TablePlaces places = PlacesOfTheTable();
  {
    ProgramDriver program(m_folder);
    PlayTheLastPiece(program);
    program.Check([&] {
      EXPECT_EQ(program.Document()->Session().Scores()->Marked(), 2u);
      const auto games = program.Document()->Session().Scores()->Scores().Entries();
      ASSERT_EQ(games.size(), 4u);
      EXPECT_EQ(games[2].score, 4321);
      EXPECT_EQ(games[2].level, 9);
    });
    program.Key(SDLK_F2).Key(SDLK_DOWN).Key(SDLK_RETURN).Ticks(1).Check([&] {
      EXPECT_EQ(program.ShownPixel(places.bandX, places.rowY[3]), Highlight) << "the third row is marked";
      for (int row : {0, 1, 2, 4, 5}) {
        EXPECT_EQ(program.ShownPixel(places.bandX, places.rowY[row]), 0xFFFF) << "row " << row;
      }
      EXPECT_EQ(InkInRow(program, places.rowY[5]), 0) << "four games, and nothing below them";
    });
    program.Key(SDLK_ESCAPE);
    EXPECT_EQ(program.Run(), 0);
  }
  const std::string kept = ReadText(m_folder / "scores");
  EXPECT_EQ(kept.substr(0, kept.find("4321")),
            "dropwheel scores 1\n9000 9 2026-01-01T08:00:00\n5000 7 2026-01-02T08:00:00\n");
  EXPECT_EQ(DecodeScores(kept).scores.Entries().size(), 4u);
  EXPECT_EQ(ReadBytes(m_folder / "Dropwheel.dat"), std::vector<uint8_t>()) << "the ended game can come back";

  ProgramDriver next(m_folder);
  next.Check([&] { EXPECT_EQ(next.State(), GAME_IDLE) << "the ended game is offered again, to enter twice"; });
  next.Focus(true).Ticks(1).Key(SDLK_F2).Key(SDLK_DOWN).Key(SDLK_RETURN).Ticks(1).Check([&] {
    EXPECT_GT(InkInRow(next, places.rowY[4]), 20) << "the four games survive the restart";
    EXPECT_EQ(next.ShownPixel(places.bandX, places.rowY[3]), 0xFFFF) << "no game of this run is marked";
  });
  next.Key(SDLK_ESCAPE);
  EXPECT_EQ(next.Run(), 0);
}

TEST_F(BestScoresTest, AGameThatDoesNotRankLeavesTheTableAndItsFileAsTheyWere) {
  WriteText(m_folder / "scores", FullTableText() + "a damaged line\n");
  WriteBytes(m_folder / "Dropwheel.dat", EncodeSavedGame([] {
               SavedGame game = AlmostOverGame();
               game.score = 100;  // equal to the tenth: the older game keeps its place
               return game;
             }()));
  ProgramDriver program(m_folder);
  PlayTheLastPiece(program);
  program.Check([&] { EXPECT_EQ(program.Document()->Session().Scores()->Marked(), std::nullopt); });
  EXPECT_EQ(program.Run(), 0);
  EXPECT_EQ(ReadText(m_folder / "scores"), FullTableText() + "a damaged line\n");
}

TEST_F(BestScoresTest, AScoresFileThatCannotBeWrittenIsSaidOnceAndTheGamePlaysOn) {
  std::filesystem::create_directory(m_folder / "scores");  // a folder where the file would be
  WriteBytes(m_folder / "Dropwheel.dat", EncodeSavedGame(AlmostOverGame()));
  ProgramDriver program(m_folder);
  testing::internal::CaptureStderr();
  PlayTheLastPiece(program);
  program.Check([&] { EXPECT_EQ(program.Document()->Session().Scores()->Marked(), 0u) << "shown all the same"; });
  program.Key(SDLK_F1).Ticks(1).Check([&] { EXPECT_EQ(program.State(), GAME_RUNNING) << "and a new game starts"; });
  const int status = program.Run();
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(status, 0);
  EXPECT_EQ(err, "dropwheel: cannot keep the best scores in '" + (m_folder / "scores").string() +
                     "': it cannot be read (not a regular file); this session's scores are shown but not kept.\n");
}

// A scores file that is not a table of ours (far too large, or a version line ended by CR LF) is
// told of once the window shows, in the window as well as on standard error, and left alone: a
// game that ranks is shown but not kept, and said so on standard error, not in a second box.
TEST_F(BestScoresTest, AScoresFileThatIsNotATableIsToldInTheWindowOnceAndLeftAlone) {
  const std::string crlf = "dropwheel scores 1\r\n900 2 2026-01-01T08:00:00\r\n";
  const std::string large = FullTableText() + std::string(17 * 1024, '#') + "\n";
  for (const std::string& text : {crlf, large}) {
    SCOPED_TRACE(text.size());
    WriteText(m_folder / "scores", text);
    WriteBytes(m_folder / "Dropwheel.dat", EncodeSavedGame(AlmostOverGame()));
    ProgramDriver program(m_folder);
    testing::internal::CaptureStderr();
    std::string startErrors;
    program.Focus(true).Check([&] {
      startErrors = testing::internal::GetCapturedStderr();
      EXPECT_NE(program.ActiveWindow(), AfxGetMainWnd()->m_hWnd) << "no message box at the start";
      testing::internal::CaptureStderr();
    });
    program.Key(SDLK_RETURN).Check([&] { EXPECT_EQ(program.ActiveWindow(), AfxGetMainWnd()->m_hWnd); });
    PlayTheLastPiece(program);
    program.Check([&] { EXPECT_EQ(program.ActiveWindow(), AfxGetMainWnd()->m_hWnd) << "told a second time"; });
    EXPECT_EQ(program.Run(), 0);
    const std::string laterErrors = testing::internal::GetCapturedStderr();
    const std::string refusal = "'" + (m_folder / "scores").string() + "': it is not a table of Dropwheel's scores";
    EXPECT_NE(startErrors.find(refusal), std::string::npos) << startErrors;
    EXPECT_NE(laterErrors.find("cannot keep the best scores in " + refusal), std::string::npos) << laterErrors;
    EXPECT_EQ(ReadText(m_folder / "scores"), text);
  }
}

// Only a look: on an account that has never played, `dropwheel --scores` makes no folder.
TEST(PrintBestScores, AnAccountWithoutAnyFolderOfTheGameGetsNone) {
  TempFolder folder;
  // Installed, so that its files are in the home's data folder and not beside it.
  const std::filesystem::path program = folder.Subfolder("bin") / "dropwheel";
  std::filesystem::copy_file(DROPWHEEL_PATH, program);
  const CommandOutcome outcome =
      RunCommand("env -u XDG_DATA_HOME HOME=" + (folder / "home").string() + " " + program.string() + " --scores");
  EXPECT_EQ(outcome.status, 0);
  EXPECT_EQ(outcome.out, std::string(NoScoresText) + "\n");
  EXPECT_FALSE(std::filesystem::exists(folder / "home")) << "a folder was made for a look";
}

TEST(PrintBestScores, PrintsTheTableAlignedUnderItsHeadings) {
  TempFolder folder;
  WriteText(folder / "scores",
            "dropwheel scores 1\n987654 20 2026-12-16T17:14:05\n300 1 2024-02-29T00:00:59\nbroken\n");
  std::ostringstream out, err;
  EXPECT_EQ(PrintBestScores(folder / "scores", out, err), 0);
  // Seconds are cut off, not rounded: 00:00:59 prints as 00:00.
  EXPECT_EQ(out.str(),
            "Rank   Score  Level  Date\n"
            "   1  987654     20  2026-12-16 17:14\n"
            "   2     300      1  2024-02-29 00:00\n");
  EXPECT_EQ(err.str(), "dropwheel: 1 damaged line of '" + (folder / "scores").string() + "' left out.\n");
}

TEST(PrintBestScores, SaysWhenThereAreNoneAndWhenTheFileIsNotATable) {
  TempFolder folder;
  std::ostringstream out, err;
  // A missing file is an ordinary empty table, with status 0; a file that holds something else
  // gives 1 and prints no table.
  EXPECT_EQ(PrintBestScores(folder / "scores", out, err), 0) << "no file yet";
  EXPECT_EQ(out.str(), std::string(NoScoresText) + "\n");
  EXPECT_EQ(err.str(), "");

  WriteText(folder / "scores", "something else\n");
  // New streams, so that the text of the first call does not mix with this one's.
  std::ostringstream foreignOut, foreignErr;
  EXPECT_EQ(PrintBestScores(folder / "scores", foreignOut, foreignErr), 1);
  EXPECT_EQ(foreignOut.str(), "");
  EXPECT_EQ(foreignErr.str(), "dropwheel: cannot show the best scores of '" + (folder / "scores").string() +
                                  "': it is not a table of Dropwheel's scores.\n");
}

// Every text the table can show stands whole in its column, and the table, with its title above
// and the soft-key bar below, fits the phone's screen in both orientations.
TEST(BestScoresBox, EveryTextFitsItsColumnAndTheTableFitsTheScreenEitherWay) {
  const CFont& font = ui_style::Font();
  const DialogBaseUnits units = DialogBaseUnits::Of(font);
  const DialogResource* dialog = FindDialogResource(IDD_BEST_SCORES);
  ASSERT_NE(dialog, nullptr);
  auto width = [&font](std::wstring_view text) {
    int32_t total = 0;
    for (wchar_t c : text) total += font.GlyphOf(c).advance;
    return total;
  };
  // One text per column, in column order: rank, score, level, date. The index worked out below
  // depends on that order.
  const std::wstring widest[] = {L"10", L"999999", L"20", L"2026-12-16 23:59"};
  int32_t bottom = 0;
  for (const DialogControlResource& control : dialog->controls) {
    bottom = std::max(bottom, units.ToPixelsY(control.y + control.cy));
    // The width is held to the narrower, portrait screen; landscape has more room.
    EXPECT_LE(units.ToPixelsX(control.x + control.cx), 480) << control.id;
    EXPECT_LE(width(control.text), units.ToPixelsX(control.cx)) << control.id;
    if (control.id == IDC_SCORES_NONE) {
      // This text is not the one in the dialog's table, so it is measured separately.
      EXPECT_LE(width(Utf8ToWide(NoScoresText)), units.ToPixelsX(control.cx));
    } else if (control.id > IDC_SCORES_CELL + SCORES_COLUMNS - 1) {
      // Cells are numbered row by row from IDC_SCORES_CELL. The first row holds the headings,
      // whose own texts were measured above. With four columns, the cell at offset 6 is 6 % 4 = 2,
      // the level.
      const int column = (control.id - IDC_SCORES_CELL) % SCORES_COLUMNS;
      EXPECT_LE(width(widest[column]), units.ToPixelsX(control.cx)) << control.id;
    }
  }
  const int32_t titleHeight = units.y + 16;
  // The height is checked in landscape, the lower of the two; portrait has 640.
  EXPECT_LE(titleHeight + bottom, 480 - ui_style::BarHeight) << "landscape: 640 x 480";
}

}  // namespace

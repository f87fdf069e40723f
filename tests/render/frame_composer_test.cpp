/*
 * Composes whole frames from the small fixture pictures and checks them pixel by pixel: picture,
 * bevel, tiles, NEXT box, panel, messages and the wipe between frames. A test sets the client size
 * and the global board, calls InitialSetup once and RedrawAll for each frame, draws the parts it
 * needs on top and reads the back buffer. The composer asks for the size through a callback, so a
 * new size shows at the next RedrawAll. The board and the record of what the background was last
 * drawn for are global; the base fixture resets both before each test.
 */
#include "render/frame_composer.h"

#include <gtest/gtest.h>

#include <vector>

#include "composing_test.h"
#include "fixture_art.h"
#include "game/board.h"
#include "game/game_state.h"
#include "render/background_cache.h"
#include "surface_pixels.h"
#include "tests/support/test_fonts.h"

namespace {

// Text is recognised by its exact colour, so nothing else in the searched area may have it. The
// yellow tile's fill is the score's colour too, so tests that count score pixels over the whole
// frame keep the well empty.
constexpr COLORREF LevelColour = RGB(64, 64, 255);
constexpr COLORREF ScoreColour = RGB(255, 255, 0);

// The box around the pixels of a frame that show exactly one colour.
struct Ink {
  // The box starts inside out, so the first pixel found sets all four sides. With no pixel found
  // it stays that way, so look at the count before using the box.
  RECT box{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
  int pixels = 0;
};

// Colours are compared as the 16-bit frame can show them, and only exact matches count, so a pixel
// blended with what lies behind it is left out. Right and bottom are exclusive: a single pixel at
// 5, 7 gives the box 5, 7, 6, 8.
Ink InkOf(const CDibSurface& frame, COLORREF colour, const RECT& area) {
  Ink ink;
  for (int32_t y = area.top; y < area.bottom; ++y) {
    for (int32_t x = area.left; x < area.right; ++x) {
      if (PixelColour(frame, x, y) != On565(colour)) continue;
      ++ink.pixels;
      ink.box = {std::min(ink.box.left, x), std::min(ink.box.top, y), std::max(ink.box.right, x + 1),
                 std::max(ink.box.bottom, y + 1)};
    }
  }
  return ink;
}

// The bevel's greys as a player sees them, from the outermost ring of the frame to the innermost.
const std::vector<uint8_t> BevelGreysAtCell25{0,   32,  64,  96,  128, 160, 192, 224, 224, 224, 224, 224, 224,
                                              224, 224, 224, 224, 224, 192, 160, 128, 96,  64,  32,  0};
// One grey for each ring, so the length must equal the cell size. Seven steps of 32 lead up to the
// plateau and seven lead down, which leaves 18 - 14 = 4 rings of 224 here and 11 at cell size 25.
const std::vector<uint8_t> BevelGreysAtCell18{0,   32,  64,  96,  128, 160, 192, 224, 224,
                                              224, 224, 192, 160, 128, 96,  64,  32,  0};

class Composer : public ComposingTest {
 protected:
  // InitialSetup has to come before the first RedrawAll. The board is not touched, so cells may be
  // set before or after, and a test may call this again after changing the size.
  void Start(int32_t state) {
    composer.InitialSetup();
    composer.RedrawAll(state);
  }
  const CDibSurface& Frame() const { return composer.BackBuffer(); }
  COLORREF At(int32_t x, int32_t y) const { return PixelColour(Frame(), x, y); }
  // What the picture shows at a pixel of the frame in portrait, right of the picture's column 80.
  static COLORREF Picture() { return On565(fixture::PictureBody); }

  // Declared before the composer, whose callback reads it through this fixture: assigning to it is
  // all a test does to resize the client.
  ClientSize size{480, 588};
  FrameComposer composer{[this] { return size; }, fixture::FindArt};
};

TEST_F(Composer, LaysTheScreenOutAnewAtEveryFrame) {
  Start(GAME_RUNNING);
  EXPECT_EQ(composer.Layout(), ComputeLayout(480, 588));
  EXPECT_EQ(Frame().Description().bmWidth, 480);
  EXPECT_EQ(Frame().Description().bmHeight, 588);
  EXPECT_EQ(Frame().Description().bmBitsPixel, 16);

  size = {640, 480};
  // The new size takes effect here, without another InitialSetup: layout, back buffer and
  // background all have to follow it.
  composer.RedrawAll(GAME_RUNNING);
  EXPECT_EQ(composer.Layout(), ComputeLayout(640, 480));
  EXPECT_EQ(Frame().Description().bmWidth, 640);
  EXPECT_EQ(composer.Background().Description().bmWidth, 640);
}

TEST_F(Composer, StretchesTheWholePictureInLandscapeAndItsMiddleInPortrait) {
  Start(GAME_IDLE);
  EXPECT_EQ(At(0, 300), On565(fixture::PictureEdge)) << "portrait starts at the picture's column 80";
  EXPECT_EQ(At(479, 587), Picture());
  size = {640, 480};
  composer.RedrawAll(GAME_IDLE);
  EXPECT_EQ(At(0, 0), On565(fixture::PictureLeft));
  EXPECT_EQ(At(128, 240), On565(fixture::PictureEdge)) << "picture column 80 of 400 at 640 wide";
}

TEST_F(Composer, DrawsEachOccupiedCellWithTheTileOfItsValueInBothOrientations) {
  std::array<CDibSurface, TileCount> tiles;
  BuildTiles(tiles);
  // A cell holds its tile's index plus one, since 0 means empty.
  g_board.At(0, 0) = 3;  // tile 2, blue
  g_board.At(9, 17) = 1;
  struct Case {
    ClientSize size;
    int32_t x, y, cell;
  };
  // x and y are the corner of the well's first cell, one cell in from the bevel's outer edge: 10 +
  // 25 = 35 and 20 + 25 = 45 in portrait.
  for (const Case& c : {Case{{480, 588}, 35, 45, 25}, Case{{640, 480}, 150, 18, 18}}) {
    size = c.size;
    Start(GAME_RUNNING);
    composer.DrawBoard();
    for (int32_t j = 0; j < c.cell; ++j) {
      for (int32_t i = 0; i < c.cell; ++i) {
        // The tile pixel under the centre of the cell's pixel. At cell size 25 this is i itself;
        // at 18, pixel 0 takes 25 / 36 = 0, pixel 9 takes 475 / 36 = 13 and pixel 17 takes 875 /
        // 36 = 24, so both edges of the tile survive the shrinking.
        const int32_t fromX = (2 * i + 1) * 25 / (2 * c.cell);
        const int32_t fromY = (2 * j + 1) * 25 / (2 * c.cell);
        ASSERT_EQ(At(c.x + i, c.y + j), On565(PixelColour(tiles[2], fromX, fromY))) << c.cell << ": " << i << "," << j;
      }
    }
    EXPECT_EQ(At(c.x + c.cell, c.y), Picture()) << "the empty cell beside it shows the picture";
    EXPECT_EQ(At(c.x - 1, c.y), RGB(0, 0, 0)) << "the bevel's black innermost ring";
    const int32_t lastX = c.x + 9 * c.cell;
    const int32_t lastY = c.y + 17 * c.cell;
    EXPECT_EQ(At(lastX, lastY), RGB(255, 255, 255)) << "the red tile's border at column 9, row 17";
    // One row above the middle, because a tile's centre pixel need not have its fill colour: the
    // yellow one's is black. At cell size 18 the pixel 9, 8 comes from tile pixel 13, 11.
    EXPECT_EQ(At(lastX + c.cell / 2, lastY + c.cell / 2 - 1), RGB(255, 0, 0));
  }
}

TEST_F(Composer, AFullWellIsOneTileACell) {
  Start(GAME_RUNNING);
  for (int8_t& cell : g_board.cells) cell = 4;
  composer.DrawBoard();
  for (int row = 0; row < BoardRows; ++row)
    for (int column = 0; column < BoardColumns; ++column) {
      // The added one skips the bevel, which is a cell wide. Looking at the corner and the middle
      // of each cell shows that no tile is shifted or painted over by its neighbour.
      const int32_t x = 10 + 25 * (column + 1);
      const int32_t y = 20 + 25 * (row + 1);
      ASSERT_EQ(At(x, y), RGB(255, 255, 255));
      ASSERT_EQ(At(x + 12, y + 12), RGB(0, 0, 0)) << "the yellow tile's centre is entry 0";
      ASSERT_EQ(At(x + 11, y + 12), RGB(255, 255, 0));
    }
}

// Inside the NEXT box's centre square the piece and the picture show; the rest is the frame's.
TEST_F(Composer, TheNextPieceCoversExactlyItsCellsOfTheBox) {
  struct Case {
    Piece piece;
    RECT covered;  // relative to the box
  };
  // The third number picks the shape and the fifth its tile. The leading 4 and -1 do not move the
  // piece in the box: both pieces are expected around the same pivot cell at 50, 50.
  const Case cases[] = {{Piece{4, -1, 6, 0, 1, 0}, {50, 50, 100, 100}},  // the square
                        {Piece{4, -1, 0, 1, 2, 0}, {25, 50, 125, 75}}};  // the straight piece lying flat
  for (const Case& c : cases) {
    Start(GAME_RUNNING);
    composer.DrawNextPiece(c.piece);
    composer.DrawPanel(1, 0);
    const int32_t nextX = composer.Layout().nextX;
    const int32_t nextY = composer.Layout().nextY;
    for (int32_t y = 0; y < 150; ++y) {
      for (int32_t x = 0; x < 150; ++x) {
        const bool centre = x >= 26 && x <= 123 && y >= 26 && y <= 123;
        // Has to be tested before the centre: the straight piece spans columns 25 to 124, one more
        // on each side than the centre's 26 to 123. Uncovered pixels of the ring at 25 and 124 are
        // not checked.
        const bool covered = x >= c.covered.left && x < c.covered.right && y >= c.covered.top && y < c.covered.bottom;
        const COLORREF shown = At(nextX + x, nextY + y);
        if (covered) {
          ASSERT_NE(shown, Picture()) << x << "," << y;
        } else if (centre) {
          ASSERT_EQ(shown, Picture()) << x << "," << y;
        } else if (x < 25 || x > 124 || y < 25 || y > 124) {
          ASSERT_EQ(shown, On565(fixture::FrameGrey)) << "outside the mask only the frame shows: " << x << "," << y;
        }
      }
    }
    EXPECT_EQ(At(nextX + 50, nextY + 50), RGB(255, 255, 255)) << "the pivot cell's border";
  }
}

// With the patterns on, each tile a frame copies carries its colour's mark, in the well at both
// cell sizes and in the NEXT box; every other pixel is the one the plain tiles give.
TEST_F(Composer, WithPatternsEachOccupiedCellCarriesItsMarkAndNothingElseChanges) {
  // A second composer on the same size and board; the plain one supplies the expected picture.
  FrameComposer marked{[this] { return size; }, fixture::FindArt};
  marked.SetTilePatterns(TilePatterns::On);
  const Piece next{4, -1, 6, 0, 2, 0};  // the square, blue
  // Values 1 to 4 go to columns 2, 4, 6 and 8 of the bottom row, with an empty cell between them,
  // so a mark that ran over its tile's edge would change the picture there.
  for (int value = 1; value <= TileCount; ++value) g_board.At(value * 2, 17) = static_cast<int8_t>(value);
  g_board.At(3, 0) = 4;
  for (const ClientSize client : {ClientSize{480, 588}, ClientSize{640, 480}}) {
    size = client;
    for (FrameComposer* c : {&composer, &marked}) {
      // Both composers share the record of the last background drawn, and the other one has just
      // used this size and state. The setup makes sure the background is drawn again for each.
      c->InitialSetup();
      c->RedrawAll(GAME_RUNNING);
      c->DrawBoard();
      c->DrawNextPiece(next);
      c->DrawPanel(2, 300);
    }
    const ScreenLayout& layout = marked.Layout();
    // The tile a pixel of the frame shows, if any, and where in it.
    struct InTile {
      int tile = -1;
      int32_t x = 0, y = 0;
    };
    // Undoes the layout for one pixel. Both comparisons with the board's corner are needed before
    // the column and row may index the board, as they are negative to the left of the well and
    // above it. In portrait x = 60 gives (60 - 10) / 25 - 1 = column 1, pixel 0. The NEXT box has
    // cells of 25 in both orientations, so it does not use cellSize.
    auto tileAt = [&](int32_t x, int32_t y) {
      const int32_t cell = layout.cellSize;
      const int32_t column = (x - layout.boardX) / cell - 1;
      const int32_t row = (y - layout.boardY) / cell - 1;
      if (x >= layout.boardX + cell && y >= layout.boardY + cell && column < BoardColumns && row < BoardRows &&
          g_board.At(column, row) != 0) {
        return InTile{g_board.At(column, row) - 1, (x - layout.boardX) % cell, (y - layout.boardY) % cell};
      }
      const int32_t dx = x - layout.nextX - 50;
      const int32_t dy = y - layout.nextY - 50;
      if (dx >= 0 && dy >= 0 && dx < 50 && dy < 50) return InTile{next.colour, dx % 25, dy % 25};
      return InTile{};
    };
    // Counted so that the comparison cannot pass merely because tileAt found no tile. The total is
    // the same for both sizes, since the marks are not scaled with the cell.
    int marks = 0;
    for (int32_t y = 0; y < size.height; ++y) {
      for (int32_t x = 0; x < size.width; ++x) {
        const InTile in = tileAt(x, y);
        const bool mark = in.tile >= 0 && fixture::InFixtureMark(in.tile, in.x, in.y);
        const COLORREF expected = mark ? On565(fixture::MarkInk) : PixelColour(composer.BackBuffer(), x, y);
        marks += mark;
        ASSERT_EQ(PixelColour(marked.BackBuffer(), x, y), expected) << size.width << ": " << x << "," << y;
      }
    }
    // Mark k is 2 + k columns by 4 rows: one mark of each tile and another yellow one in the well,
    // four blue ones in the box.
    EXPECT_EQ(marks, (2 + 3 + 4 + 5) * 4 + 5 * 4 + 4 * 4 * 4);
  }
}

TEST_F(Composer, ThePanelsBarsSitTwoPixelsAboveTheirTextsAndTheRestKeepsThePicture) {
  Start(GAME_RUNNING);
  composer.DrawPanel(7, 512);
  const int32_t panelX = composer.Layout().panelX;
  const int32_t panelY = composer.Layout().panelY;
  // Each bar is 150 x 30. The first covers rows -2 to 27 from panelY and the second 48 to 77,
  // which leaves the picture in between. The fill is read at column 2, just inside the two border
  // rings and clear of the centred text.
  for (int32_t barTop : {panelY - 2, panelY + 48}) {
    EXPECT_EQ(At(panelX + 75, barTop), RGB(0, 0, 0)) << barTop;
    EXPECT_EQ(At(panelX + 75, barTop + 1), RGB(255, 255, 255));
    EXPECT_EQ(At(panelX, barTop + 10), RGB(0, 0, 0));
    EXPECT_EQ(At(panelX + 2, barTop + 10), On565(fixture::BarFill));
    EXPECT_EQ(At(panelX + 75, barTop + 29), RGB(0, 0, 0));
    EXPECT_EQ(At(panelX + 75, barTop + 30), Picture()) << "below the bar";
    EXPECT_EQ(At(panelX + 150, barTop + 10), Picture()) << "right of the bar";
  }
  EXPECT_EQ(At(panelX + 75, panelY + 40), Picture()) << "between the bars";
}

TEST_F(Composer, TheLevelAndScoreTextsAreCentredOnTheirBars) {
  Start(GAME_RUNNING);
  // The largest values give long texts, which have to fit between the bar's borders.
  composer.DrawPanel(20, 999999);
  const int32_t panelX = composer.Layout().panelX;
  const int32_t panelY = composer.Layout().panelY;
  struct Case {
    COLORREF colour;
    int32_t top;
  };
  for (const Case& c : {Case{LevelColour, panelY}, Case{ScoreColour, panelY + 50}}) {
    const Ink inBar = InkOf(Frame(), c.colour, {panelX + 2, c.top, panelX + 148, c.top + 24});
    const Ink anywhere = InkOf(Frame(), c.colour, {0, 0, 480, 588});
    EXPECT_GT(inBar.pixels, 60);
    EXPECT_EQ(anywhere.pixels, inBar.pixels) << "every pixel of the text's colour lies in its bar";
    // The box surrounds the ink, not the full advance of the letters, so its middle may be a
    // little off the text's.
    EXPECT_NEAR((inBar.box.left + inBar.box.right) / 2.0, panelX + 75, 3.0);
  }
}

// The texts are exactly what the font draws for "Level 07" and "Score 000512" over the bar.
TEST_F(Composer, FormatsTheLevelWithTwoDigitsAndTheScoreWithSix) {
  Start(GAME_RUNNING);
  composer.DrawPanel(7, 512);
  const ScreenLayout layout = composer.Layout();

  CDibSurface bar;
  ASSERT_TRUE(bar.LoadFromResource(133, fixture::FindArt));
  CFont font;
  const LOGFONT description = TextFontDescription();
  ASSERT_TRUE(font.CreateFontIndirect(&description));
  struct Case {
    const wchar_t* text;
    COLORREF colour;
    int32_t barTop;
  };
  for (const Case& c :
       {Case{L"Level 07", LevelColour, layout.panelY - 2}, Case{L"Score 000512", ScoreColour, layout.panelY + 48}}) {
    CDibSurface expected;
    ASSERT_TRUE(expected.Create(150, 30, 1, 16, nullptr));
    expected.m_dc.BitBlt(0, 0, 150, 30, &bar.m_dc, 0, 0, SRCCOPY);
    expected.m_dc.SelectObject(&font);
    // In opaque mode the text would paint a background of its own over the bar.
    expected.m_dc.SetBkMode(TRANSPARENT);
    expected.m_dc.SetTextColor(c.colour);
    // The text begins two rows below the bar's top, as in the panel. The rectangle may reach past
    // the 30 rows, because only its top and width place the text.
    const RECT rect{0, 2, 150, 102};
    expected.m_dc.DrawText(c.text, -1, &rect, DT_CENTER);
    expected.m_dc.SelectObject(static_cast<CFont*>(nullptr));
    for (int32_t y = 0; y < 30; ++y)
      for (int32_t x = 0; x < 150; ++x)
        ASSERT_EQ(PixelValue(Frame(), layout.panelX + x, c.barTop + y), PixelValue(expected, x, y)) << x << "," << y;
  }
}

TEST_F(Composer, TheBevelRisesToLightGreyAndFallsBackToBlackInBothOrientations) {
  struct Case {
    ClientSize client;
    const std::vector<uint8_t>& greys;
  };
  for (const Case& c : {Case{{480, 588}, BevelGreysAtCell25}, Case{{640, 480}, BevelGreysAtCell18}}) {
    size = c.client;
    Start(GAME_RUNNING);
    const ScreenLayout layout = composer.Layout();
    const int32_t cell = layout.cellSize;
    // Stops the test before the loop below could read past the end of the greys.
    ASSERT_EQ(static_cast<size_t>(cell), c.greys.size());
    const int32_t middleY = layout.boardY + 10 * cell;
    for (int32_t ring = 0; ring < cell; ++ring) {
      const uint8_t level = c.greys[static_cast<size_t>(ring)];
      const COLORREF grey = On565(RGB(level, level, level));
      EXPECT_EQ(At(layout.boardX + ring, middleY), grey) << "left, ring " << ring;
      // The right and bottom sides are counted back from 12 and 20 cells, the well's 10 x 18 plus
      // a bevel cell at each end. The outermost ring therefore lies one pixel beyond those cells,
      // and the innermost leaves one column and one row of picture beside the well: in portrait
      // the well ends at x = 284, the picture shows at 285 and the bevel starts at 286.
      EXPECT_EQ(At(layout.boardX + 12 * cell - ring, middleY), grey) << "right, ring " << ring;
      EXPECT_EQ(At(layout.boardX + 6 * cell, layout.boardY + ring), grey) << "top, ring " << ring;
      EXPECT_EQ(At(layout.boardX + 6 * cell, layout.boardY + 20 * cell - ring), grey) << "bottom, ring " << ring;
    }
    EXPECT_EQ(At(layout.boardX + 7, middleY), On565(RGB(224, 224, 224)));
    EXPECT_EQ(At(layout.boardX + 11 * cell, middleY), At(layout.boardX + 11 * cell - 1, middleY))
        << "the column just right of the well shows the picture";
    EXPECT_EQ(At(layout.boardX + 6 * cell, layout.boardY + 19 * cell),
              At(layout.boardX + 6 * cell, layout.boardY + 19 * cell - 1));
  }
}

TEST_F(Composer, OnlyAGameInProgressHasTheFrameOfTheWell) {
  struct Case {
    int32_t state;
    bool framed;
  };
  const Case cases[] = {{GAME_UNINIT, false}, {GAME_IDLE, false},  {GAME_RESUMABLE, true}, {GAME_RUNNING, true},
                        {GAME_NEW, true},     {GAME_PAUSED, true}, {GAME_OVER, true}};
  Start(GAME_UNINIT);
  for (const Case& c : cases) {
    composer.RedrawAll(c.state);
    for (int32_t ring = 1; ring < 25; ++ring) {
      const uint8_t level = BevelGreysAtCell25[static_cast<size_t>(ring)];
      // Row 270 crosses the left side of the bevel, whose rings lie at x = 10 to 34; without a
      // frame the picture has to show at these pixels.
      const COLORREF expected = c.framed ? On565(RGB(level, level, level)) : Picture();
      ASSERT_EQ(At(10 + ring, 270), expected) << GameStateName(c.state) << " ring " << ring;
    }
  }
}

TEST_F(Composer, RebuildsTheBackgroundOnAStateChangeWithoutResizingIt) {
  Start(GAME_IDLE);
  EXPECT_EQ(g_bgLastState, GAME_IDLE);
  EXPECT_EQ(g_bgLastLandscape, 0) << "the very first frame built the cache";
  // Kept only for comparison: an equal address after the state change shows that the surface was
  // not made anew.
  const void* pixels = composer.Background().Description().bmBits;
  composer.RedrawAll(GAME_RUNNING);
  EXPECT_EQ(g_bgLastState, GAME_RUNNING);
  // Column 17 is ring 7 of the bevel, 10 + 7, the first of the light grey plateau. The later tests
  // look at this pixel to tell whether the frame of the well is there.
  EXPECT_EQ(At(17, 300), On565(RGB(224, 224, 224)));
  EXPECT_EQ(composer.Background().Description().bmBits, pixels) << "the same cache, drawn again";
  composer.RedrawAll(GAME_IDLE);
  EXPECT_EQ(At(17, 300), Picture()) << "back to no game: the frame is gone";
}

TEST_F(Composer, RebuildsAndResizesTheBackgroundOnASizeOrOrientationChange) {
  Start(GAME_RUNNING);
  struct Case {
    ClientSize size;
    int32_t landscape;
  };
  // The repeated size must leave the recorded values as they are, and a square client counts as
  // landscape. Seven rings lead up to the plateau at either cell size of the tables above, so the
  // pixel at boardX + 7 is read whatever the layout.
  for (const Case& c : {Case{{470, 700}, 0}, Case{{700, 400}, 1}, Case{{700, 400}, 1}, Case{{600, 600}, 1}}) {
    size = c.size;
    composer.RedrawAll(GAME_RUNNING);
    EXPECT_EQ(g_bgLastWidth, c.size.width);
    EXPECT_EQ(g_bgLastHeight, c.size.height);
    EXPECT_EQ(g_bgLastLandscape, c.landscape);
    EXPECT_EQ(composer.Background().Description().bmWidth, c.size.width);
    EXPECT_EQ(composer.Background().Description().bmHeight, c.size.height);
    EXPECT_EQ(Frame().Description().bmWidth, c.size.width);
    const ScreenLayout layout = composer.Layout();
    EXPECT_EQ(At(layout.boardX + 7, layout.boardY + 10 * layout.cellSize), On565(RGB(224, 224, 224)));
  }
}

// The initial update makes the cache afresh; it must be drawn again even when the size and the
// state are those it was last drawn for (a New before the game's first tick, say).
TEST_F(Composer, ASecondInitialUpdateInTheSameStateDrawsTheCacheAgain) {
  Start(GAME_NEW);
  Start(GAME_NEW);
  EXPECT_EQ(At(17, 300), On565(RGB(224, 224, 224)));
  EXPECT_EQ(At(479, 587), Picture());
}

TEST_F(Composer, WithoutTheArtworkTheFrameIsComposedOnBlack) {
  // Each lookup comes back empty, so picture, bars and NEXT frame are all missing. Bevel, tiles
  // and texts do not come from these resources and still have to appear.
  FrameComposer bare([this] { return size; }, [](uint16_t) { return std::span<const uint8_t>(); });
  bare.InitialSetup();
  bare.RedrawAll(GAME_RUNNING);
  bare.DrawNextPiece(Piece{4, -1, 6, 0, 0, 0});
  bare.DrawPanel(3, 1500);
  const CDibSurface& frame = bare.BackBuffer();
  EXPECT_EQ(PixelColour(frame, 479, 587), RGB(0, 0, 0));
  EXPECT_EQ(PixelColour(frame, 17, 300), On565(RGB(224, 224, 224)));
  EXPECT_GT(InkOf(frame, ScoreColour, {320, 100, 470, 124}).pixels, 60);
  EXPECT_EQ(PixelColour(frame, 320 + 50, 150 + 50), RGB(255, 255, 255));
  // With no picture to cover it, the old bevel goes away only if the background is blacked before
  // it is drawn again.
  bare.RedrawAll(GAME_IDLE);
  EXPECT_EQ(PixelColour(frame, 17, 300), RGB(0, 0, 0)) << "no frame lingers from the game before";
}

TEST_F(Composer, DrawsAMessageCentredAtTheTopOfItsRectangle) {
  Start(GAME_OVER);
  const RECT rect{0, 294 - 40, 480, 294 + 40};
  composer.DrawMessage(L"Game Over", RGB(255, 128, 128), rect);
  const Ink ink = InkOf(Frame(), RGB(255, 128, 128), {0, 0, 480, 588});
  EXPECT_GT(ink.pixels, 100);
  // The text belongs at the top of the 80 rows, not in their middle: its ink must stay within rows
  // 254 to 277.
  EXPECT_GE(ink.box.top, 254);
  EXPECT_LE(ink.box.bottom, 254 + 24);
  EXPECT_NEAR((ink.box.left + ink.box.right) / 2.0, 240.0, 3.0);
}

TEST_F(Composer, KeepsItsFontInTheBackBufferAcrossResizes) {
  Start(GAME_RUNNING);
  for (const ClientSize client : {ClientSize{640, 480}, ClientSize{480, 640}, ClientSize{481, 640}}) {
    size = client;
    // No InitialSetup follows the resize, so RedrawAll alone has to leave the back buffer with the
    // font that the panel's texts need.
    composer.RedrawAll(GAME_RUNNING);
    composer.DrawPanel(1, 0);
    const ScreenLayout layout = composer.Layout();
    EXPECT_GT(
        InkOf(Frame(), LevelColour, {layout.panelX, layout.panelY, layout.panelX + 150, layout.panelY + 24}).pixels,
        40);
  }
}

TEST_F(Composer, AClientOfNoSizeDrawsNothingAndRecoversWhenItGrows) {
  // Setup and every drawing call have to cope with an empty back buffer. Growing afterwards goes
  // through RedrawAll alone, which must then create both surfaces and draw the background.
  size = {0, 0};
  Start(GAME_RUNNING);
  composer.DrawBoard();
  composer.DrawNextPiece(Piece{});
  composer.DrawPanel(1, 0);
  EXPECT_TRUE(Frame().IsEmpty());
  size = {480, 588};
  composer.RedrawAll(GAME_RUNNING);
  ASSERT_FALSE(Frame().IsEmpty());
  EXPECT_EQ(At(17, 300), On565(RGB(224, 224, 224)));
  composer.DrawPanel(1, 0);
  EXPECT_GT(InkOf(Frame(), LevelColour, {320, 50, 470, 74}).pixels, 40);
}

}  // namespace

namespace {

// A wipe copies back only what the frame before drew over the background: the result must be the
// background pixel for pixel, whatever that frame held, in both orientations.
TEST_F(Composer, EveryWipeLeavesExactlyTheBackgroundWhateverTheFrameBeforeDrew) {
  for (const ClientSize client : {ClientSize{480, 588}, ClientSize{640, 480}}) {
    size = client;
    Start(GAME_RUNNING);
    for (int frame = 0; frame < 3; ++frame) {
      // Fills cells 0, 37 and 74 in turn with values 1 to 3. The board is not cleared in between,
      // so each frame draws more than the last, and the well's last cell is occupied in all of
      // them.
      g_board.cells[static_cast<std::size_t>(frame * 37 % BoardCellCount)] = static_cast<int8_t>(1 + frame);
      g_board.cells[BoardCellCount - 1] = 4;
      composer.DrawBoard();
      composer.DrawNextPiece(Piece{4, -1, static_cast<int8_t>(frame), 1, 2, 0});
      composer.DrawPanel(frame + 1, 1234 * frame);
      composer.DrawMessage(L"Game Over", RGB(255, 128, 128),
                           RECT{0, size.height / 2 - 40, size.width, size.height / 2 + 40});
      // Size and state are unchanged, so this is the plain wipe and not a rebuild of the
      // background. A part whose area was not recorded when it was drawn would remain and be
      // counted below.
      composer.RedrawAll(GAME_RUNNING);
      const CDibSurface& background = composer.Background();
      int differing = 0;
      for (int32_t y = 0; y < size.height; ++y) {
        // Raw pixel values are compared, so even a difference in the lowest bit of a colour
        // counts.
        for (int32_t x = 0; x < size.width; ++x) differing += PixelValue(Frame(), x, y) != PixelValue(background, x, y);
      }
      ASSERT_EQ(differing, 0) << size.width << "x" << size.height << ", frame " << frame;
    }
  }
}

}  // namespace

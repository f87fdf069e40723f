// A composer keeps the well's rows and the panel it drew, and copies them into later frames that
// would draw them the same. Every frame of a game played through one composer must equal, pixel
// for pixel, the same frame composed by a composer that has drawn nothing before, with the tiles'
// patterns off or on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "composing_test.h"
#include "fixture_art.h"
#include "game/board.h"
#include "game/game_state.h"
#include "render/background_cache.h"
#include "render/frame_composer.h"
#include "surface_pixels.h"
#include "tests/support/test_fonts.h"

namespace {

// What one frame shows, and what changed since the frame before.
struct Frame {
  std::string change;
  ClientSize size{480, 588};
  int32_t state = GAME_RUNNING;
  bool full = true;                // a full frame, or the background alone
  bool messageUnderneath = false;  // a message drawn before the well and the panel, over both
  bool messageOver = false;        // a message drawn last, over the well and the panel
  Piece next{4, -1, 2, 1, 3, 0};
  int32_t level = 3;
  int32_t score = 1200;
  std::vector<std::pair<int, int8_t>> cells;  // cells set before this frame, by index
  TilePatterns patterns = TilePatterns::Off;
};

void Compose(FrameComposer& composer, const Frame& frame) {
  composer.SetTilePatterns(frame.patterns);
  composer.RedrawAll(frame.state);
  const RECT across{0, 200, frame.size.width, 330};
  if (frame.messageUnderneath) composer.DrawMessage(L"Paused", RGB(255, 128, 128), across);
  if (frame.full) {
    composer.DrawBoard();
    composer.DrawNextPiece(frame.next);
    composer.DrawPanel(frame.level, frame.score);
  }
  if (frame.messageOver) composer.DrawMessage(L"Game Over", RGB(255, 0, 0), across);
}

std::vector<Frame> Game(TilePatterns patterns = TilePatterns::Off) {
  std::vector<Frame> frames;
  Frame frame;
  frame.patterns = patterns;
  frame.change = "the first frame";
  frame.cells = {{0, 1}, {95, 2}, {170, 3}, {179, 4}};
  frames.push_back(frame);
  const auto next = [&](std::string change, auto edit) {
    frame.cells.clear();
    frame.change = std::move(change);
    edit(frame);
    frames.push_back(frame);
  };
  next("nothing", [](Frame&) {});
  next("one cell of a row", [](Frame& f) { f.cells = {{96, 3}}; });
  next("a cell emptied", [](Frame& f) { f.cells = {{0, 0}}; });
  next("the score", [](Frame& f) { f.score = 1300; });
  next("the level", [](Frame& f) { f.level = 4; });
  next("the next piece", [](Frame& f) { f.next = Piece{4, -1, 6, 0, 1, 0}; });
  next("a message beneath well and panel", [](Frame& f) { f.messageUnderneath = true; });
  next("the message gone", [](Frame& f) { f.messageUnderneath = false; });
  next("a message over well and panel", [](Frame& f) { f.messageOver = true; });
  next("the message over them gone", [](Frame& f) { f.messageOver = false; });
  next("a row emptied", [](Frame& f) { f.cells = {{170, 0}, {179, 0}}; });
  next("a background frame", [](Frame& f) { f.full = false; });
  next("a full frame again", [](Frame& f) { f.full = true; });
  next("the state, and with it the background", [](Frame& f) { f.state = GAME_PAUSED; });
  next("no game: no frame around the well", [](Frame& f) { f.state = GAME_IDLE; });
  next("landscape", [](Frame& f) { f.size = {640, 480}; });
  next("landscape again", [](Frame& f) { f.cells = {{50, 4}}; });
  next("portrait again", [](Frame& f) { f.size = {480, 588}; });
  next("a wider client", [](Frame& f) { f.size = {520, 588}; });
  next("a client that cuts the panel", [](Frame& f) { f.size = {420, 588}; });
  next("a row cleared: every row moves", [](Frame& f) {
    for (int index = 0; index < BoardCellCount; ++index) f.cells.push_back({index, static_cast<int8_t>(index % 5)});
  });
  return frames;
}

std::vector<uint32_t> Pixels(const CDibSurface& frame, ClientSize size) {
  std::vector<uint32_t> pixels;
  if (frame.Description().bmWidth != size.width || frame.Description().bmHeight != size.height) return pixels;
  for (int32_t y = 0; y < size.height; ++y)
    for (int32_t x = 0; x < size.width; ++x) pixels.push_back(PixelValue(frame, x, y));
  return pixels;
}

// Plays the frames through one composer, each twice, and compares each with the same frame drawn
// by a composer of its own, set up for it.
void ExpectEachFrameAsComposedAfresh(const std::vector<Frame>& frames) {
  ClientSize size{480, 588};
  FrameComposer played([&size] { return size; }, fixture::FindArt);
  played.InitialSetup();
  for (const Frame& frame : frames) {
    for (const auto& [index, value] : frame.cells) g_board.cells[static_cast<std::size_t>(index)] = value;
    // Played first: the composers share the record of what the background was last built for.
    size = frame.size;
    std::vector<std::vector<uint32_t>> shown;
    for (int time = 0; time < 2; ++time) {  // the second time, what was kept is copied
      Compose(played, frame);
      shown.push_back(Pixels(played.BackBuffer(), frame.size));
    }
    FrameComposer fresh([&frame] { return frame.size; }, fixture::FindArt);
    fresh.SetTilePatterns(frame.patterns);
    fresh.InitialSetup();
    Compose(fresh, frame);
    const std::vector<uint32_t> expected = Pixels(fresh.BackBuffer(), frame.size);
    for (std::size_t time = 0; time < shown.size(); ++time) {
      std::size_t differing = 0;
      for (std::size_t at = 0; at < expected.size(); ++at) differing += shown[time][at] != expected[at];
      EXPECT_EQ(shown[time].size(), expected.size()) << frame.change;
      EXPECT_EQ(differing, 0u) << "after " << frame.change << ", composed " << time + 1 << " time(s)";
    }
  }
}

class FrameReuse : public ComposingTest {};

TEST_F(FrameReuse, EveryFrameEqualsTheSameFrameComposedAfresh) { ExpectEachFrameAsComposedAfresh(Game()); }

// The kept rows and panel show the tiles as they were drawn: a change of the tiles' look must not
// leave any of them in a later frame.
TEST_F(FrameReuse, WithPatternsAndWhenTheyAreTurnedOnOrOffEveryFrameEqualsTheSameFrameComposedAfresh) {
  std::vector<Frame> frames = Game(TilePatterns::On);
  Frame turned = frames.back();  // the well full of every value
  turned.cells.clear();
  for (const TilePatterns patterns : {TilePatterns::Off, TilePatterns::On, TilePatterns::Off}) {
    turned.change = patterns == TilePatterns::On ? "the patterns turned on" : "the patterns turned off";
    turned.patterns = patterns;
    frames.push_back(turned);
  }
  turned.change = "landscape with the patterns";
  turned.patterns = TilePatterns::On;
  turned.size = {640, 480};
  frames.push_back(turned);
  ExpectEachFrameAsComposedAfresh(frames);
}

}  // namespace

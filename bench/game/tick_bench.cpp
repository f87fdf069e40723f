// Ticks per second of a running game with a host that draws nothing, so that the figure is the
// game's own cost: falling ticks (mostly quiet, a gravity step now and then) and landed ticks that
// remove a row each; and the cost of asking which tick will next do something.
#include <benchmark/benchmark.h>

#include "game/board.h"
#include "game/dropwheel_game.h"
#include "game/game_state.h"
#include "game/pieces.h"

namespace {

class NullHost : public GameHost {
 public:
  int32_t state = GAME_RUNNING;
  int32_t& State() override { return state; }
  void RedrawAll() override {}
  void DrawBoard() override {}
  void DrawNextPiece(const Piece&) override {}
  void DrawPanel(int32_t, int32_t) override {}
  void DrawMessage(const wchar_t*, TextColour, const TextRect&) override {}
  void Invalidate() override {}
  bool IsFrameForeground() override { return true; }
  int32_t ClientWidth() override { return 480; }
  int32_t ClientHeight() override { return 588; }
  bool IsLandscape() override { return false; }
  bool HasBridge() override { return false; }
  TiltSample ReadSensor() override { return {}; }
  bool HasTiltSource() override { return false; }
  void PlayCue(SoundCue) override {}
};

void FallingTicks(benchmark::State& state) {
  NullHost host;
  WheelState wheel;
  DropwheelGame game(host, wheel);
  game.m_random.Seed(1);
  host.state = GAME_NEW;
  for (auto _ : state) {
    game.OnTimer();
    if (game.m_landed || host.state != GAME_RUNNING) {  // keep it falling: start the piece again
      state.PauseTiming();
      g_board.Clear();
      game.m_landed = 0;
      game.m_current.y = SpawnY;
      host.state = GAME_RUNNING;
      state.ResumeTiming();
    }
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(FallingTicks);

void LandedTicksRemovingRows(benchmark::State& state) {
  NullHost host;
  WheelState wheel;
  DropwheelGame game(host, wheel);
  Board full;
  for (int row = 1; row < BoardRows; ++row)
    for (int column = 0; column < BoardColumns; ++column) full.At(column, row) = 2;
  const int rowsPerRound = BoardRows - 1;
  for (auto _ : state) {
    g_board = full;
    game.m_landed = 1;
    game.m_chain = 0;
    game.m_score = 0;
    game.m_level = 1;
    for (int i = 0; i < rowsPerRound; ++i) game.OnTimer();
    benchmark::DoNotOptimize(g_board);
  }
  state.SetItemsProcessed(state.iterations() * rowsPerRound);
}
BENCHMARK(LandedTicksRemovingRows);

// The question the loop asks before every sleep: the next tick that may change anything, for a
// piece falling at level 1 with nothing pending, the longest look ahead a game makes.
void NextEventfulTickWhileFalling(benchmark::State& state) {
  NullHost host;
  WheelState wheel;
  DropwheelGame game(host, wheel);
  game.m_level = 1;
  g_tickCounter = 1;
  for (auto _ : state) benchmark::DoNotOptimize(game.NextEventfulTick());
}
BENCHMARK(NextEventfulTickWhileFalling);

}  // namespace

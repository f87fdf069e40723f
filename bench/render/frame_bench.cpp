// The cost of composing a frame, against a plain memcpy of the back buffer timed in the same
// iterations: the counter "ratio" is composing time over copying time. A full frame has every
// cell of the well occupied, a next piece and both panel texts; a background frame is the cached
// background copied in.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <vector>

#include "game/board.h"
#include "game/game_state.h"
#include "render/background_cache.h"
#include "render/frame_composer.h"
#include "res/resources.h"

namespace {

using Clock = std::chrono::steady_clock;

void ComposeBesideMemcpy(benchmark::State& state, ClientSize size, bool fullFrame) {
  g_bgLastLandscape = -1;
  for (std::size_t cell = 0; cell < g_board.cells.size(); ++cell)
    g_board.cells[cell] = static_cast<int8_t>(1 + cell % 4);
  FrameComposer composer([size] { return size; }, FindBitmapResource);
  composer.InitialSetup();
  composer.RedrawAll(GAME_RUNNING);

  const BITMAP& backBuffer = composer.BackBuffer().Description();
  const auto bytes = static_cast<std::size_t>(backBuffer.bmWidthBytes) * static_cast<std::size_t>(backBuffer.bmHeight);
  std::vector<uint8_t> copy(bytes);
  const Piece next{4, -1, 3, 1, 2, 0};
  double composing = 0;
  double copying = 0;
  for (auto _ : state) {
    const Clock::time_point start = Clock::now();
    composer.RedrawAll(GAME_RUNNING);
    if (fullFrame) {
      composer.DrawBoard();
      composer.DrawNextPiece(next);
      composer.DrawPanel(12, 987654);
    }
    const Clock::time_point composed = Clock::now();
    std::memcpy(copy.data(), backBuffer.bmBits, bytes);
    benchmark::ClobberMemory();
    const Clock::time_point copied = Clock::now();
    const double seconds = std::chrono::duration<double>(composed - start).count();
    state.SetIterationTime(seconds);
    composing += seconds;
    copying += std::chrono::duration<double>(copied - composed).count();
  }
  const auto iterations = static_cast<double>(state.iterations());
  state.counters["memcpy_us"] = copying / iterations * 1e6;
  state.counters["ratio"] = composing / copying;
}

BENCHMARK_CAPTURE(ComposeBesideMemcpy, FullPortrait480x588, ClientSize{480, 588}, true)->UseManualTime();
BENCHMARK_CAPTURE(ComposeBesideMemcpy, BackgroundPortrait480x588, ClientSize{480, 588}, false)->UseManualTime();
BENCHMARK_CAPTURE(ComposeBesideMemcpy, FullLandscape640x480, ClientSize{640, 480}, true)->UseManualTime();
BENCHMARK_CAPTURE(ComposeBesideMemcpy, BackgroundLandscape640x480, ClientSize{640, 480}, false)->UseManualTime();

}  // namespace

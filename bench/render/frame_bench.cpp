// The cost of composing a frame, against a plain memcpy of the back buffer timed in the same
// iterations: the counter "ratio" is composing time over copying time. Both are the thread's CPU
// time, so that other work on a shared machine does not count. A full frame has every
// cell of the well occupied, a next piece and both panel texts; a background frame is the cached
// background copied in, over a frame that showed a blinking message, as the start screen does.
// A frame draws again only what differs from the frame before and copies the rest, so the full
// frame is measured both ways: unchanged from the frame before (the usual tick, the well, level,
// score and next piece alike), and changed everywhere (every cell, the score and the next piece
// new, as after a row clear that moves every row down).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <ctime>
#include <vector>

#include "game/board.h"
#include "game/game_state.h"
#include "render/background_cache.h"
#include "render/frame_composer.h"
#include "res/resources.h"

namespace {

// The calling thread's CPU time.
struct Clock {
  using time_point = std::chrono::duration<double>;
  static time_point now() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return time_point(static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9);
  }
};

enum class Frame { Background, FullUnchanged, FullChanged };

void ComposeBesideMemcpy(benchmark::State& state, ClientSize size, Frame kind) {
  const bool fullFrame = kind != Frame::Background;
  ForgetBackgroundCache();
  for (std::size_t cell = 0; cell < g_board.cells.size(); ++cell)
    g_board.cells[cell] = static_cast<int8_t>(1 + cell % 4);
  FrameComposer composer([size] { return size; }, FindBitmapResource);
  composer.InitialSetup();
  composer.RedrawAll(GAME_RUNNING);

  const BITMAP& backBuffer = composer.BackBuffer().Description();
  const auto bytes = static_cast<std::size_t>(backBuffer.bmWidthBytes) * static_cast<std::size_t>(backBuffer.bmHeight);
  std::vector<uint8_t> copy(bytes);
  Piece next{4, -1, 3, 1, 2, 0};
  int32_t score = 987654;
  const RECT message{0, size.height / 2 - 40, size.width, size.height / 2 + 40};
  double composing = 0;
  double copying = 0;
  for (auto _ : state) {
    if (!fullFrame) composer.DrawMessage(L"Press \"New\" to start a new game", RGB(255, 255, 0), message);
    if (kind == Frame::FullChanged) {
      for (int8_t& cell : g_board.cells) cell = static_cast<int8_t>(1 + cell % 4);
      next.rotation = static_cast<int8_t>((next.rotation + 1) % 4);
      score = score == 987654 ? 987655 : 987654;
    }
    const Clock::time_point start = Clock::now();
    composer.RedrawAll(GAME_RUNNING);
    if (fullFrame) {
      composer.DrawBoard();
      composer.DrawNextPiece(next);
      composer.DrawPanel(12, score);
    }
    const Clock::time_point composed = Clock::now();
    std::memcpy(copy.data(), backBuffer.bmBits, bytes);
    benchmark::ClobberMemory();
    const Clock::time_point copied = Clock::now();
    const double seconds = (composed - start).count();
    state.SetIterationTime(seconds);
    composing += seconds;
    copying += (copied - composed).count();
  }
  const auto iterations = static_cast<double>(state.iterations());
  state.counters["memcpy_us"] = copying / iterations * 1e6;
  state.counters["ratio"] = composing / copying;
}

BENCHMARK_CAPTURE(ComposeBesideMemcpy, FullPortrait480x588, ClientSize{480, 588}, Frame::FullUnchanged)
    ->UseManualTime();
BENCHMARK_CAPTURE(ComposeBesideMemcpy, FullChangedPortrait480x588, ClientSize{480, 588}, Frame::FullChanged)
    ->UseManualTime();
BENCHMARK_CAPTURE(ComposeBesideMemcpy, BackgroundPortrait480x588, ClientSize{480, 588}, Frame::Background)
    ->UseManualTime();
BENCHMARK_CAPTURE(ComposeBesideMemcpy, FullLandscape640x480, ClientSize{640, 480}, Frame::FullUnchanged)
    ->UseManualTime();
BENCHMARK_CAPTURE(ComposeBesideMemcpy, FullChangedLandscape640x480, ClientSize{640, 480}, Frame::FullChanged)
    ->UseManualTime();
BENCHMARK_CAPTURE(ComposeBesideMemcpy, BackgroundLandscape640x480, ClientSize{640, 480}, Frame::Background)
    ->UseManualTime();

}  // namespace

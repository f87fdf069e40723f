// Proves that the tick allocates nothing: whole games of ticks, with every rule in play, run
// while the global allocation functions count their calls.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "fake_host.h"

namespace {
std::atomic<long> g_allocations{0};
}  // namespace

void* operator new(std::size_t size) {
  ++g_allocations;
  if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
  throw std::bad_alloc();
}
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }

namespace {

TEST(Tick, AllocatesNothingThroughWholeGames) {
  ResetProgramWideGame();
  FakeHost host;
  host.bridge = true;
  host.calls.reserve(1 << 20);
  host.cues.reserve(1 << 16);  // the fake's own record of the cues, made ahead like its calls
  WheelState wheel;
  DropwheelGame game(host, wheel);
  game.m_random.Seed(7);
  host.state = GAME_NEW;

  int gamesOver = 0;
  const long before = g_allocations;
  for (int tick = 0; tick < 200000; ++tick) {
    if (host.calls.size() > (1 << 19)) host.calls.clear();
    if (host.cues.size() > (1 << 15)) host.cues.clear();
    host.tilt.portraitTilt = static_cast<int16_t>((tick % 700) - 350);
    if (tick % 7 == 0) game.OnCmdRotate();
    if (tick % 11 == 0) game.OnCmdLeft();
    if (tick % 13 == 0) game.OnCmdRight();
    if (tick % 17 == 0) game.OnCmdEnter();
    if (tick % 19 == 0) NavWheelCallback(wheel, tick % 38 == 0 ? 1 : -1, 1, 25);
    host.foreground = tick % 1000 != 0;
    game.OnTimer();
    if (host.state == GAME_PAUSED) game.OnCmdEnter();
    if (host.state == GAME_OVER) {
      ++gamesOver;
      host.state = GAME_NEW;
    }
  }
  EXPECT_EQ(g_allocations - before, 0);
  EXPECT_GT(gamesOver, 0) << "the run should have reached the end of a game";
}

}  // namespace

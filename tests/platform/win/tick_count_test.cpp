/*
 * Compares GetTickCount with the steady clock, then with an injected source that returns a
 * settable value.
 */
#include "platform/win/tick_count.h"

#include <gtest/gtest.h>

#include <chrono>

#include "platform/win/test_seams.h"

namespace {

// A global, so the lambda that reads it needs no capture.
DWORD g_fakeNow = 0;

DWORD SteadyMilliseconds() {
  const auto sinceStart = std::chrono::steady_clock::now().time_since_epoch();
  return static_cast<DWORD>(std::chrono::duration_cast<std::chrono::milliseconds>(sinceStart).count());
}

TEST(TickCountTest, CountsTheMonotonicClocksMillisecondsModulo32Bits) {
  // Two clock readings bracket the tick. Across a wrap, before 0xFFFFFFFE, now 1 and after 2 give
  // 3 <= 4.
  const DWORD before = SteadyMilliseconds();
  const DWORD now = GetTickCount();
  const DWORD after = SteadyMilliseconds();
  // Unsigned differences, so that the test holds across a wrap as well.
  EXPECT_LE(static_cast<DWORD>(now - before), static_cast<DWORD>(after - before));
}

TEST(TickCountTest, AnInjectedSourceReplacesTheClockUntilRemoved) {
  SetTickCountSource([] { return g_fakeNow; });
  for (const DWORD value : {DWORD{0}, DWORD{1000}, DWORD{0xFFFFFFFF}}) {
    g_fakeNow = value;
    EXPECT_EQ(GetTickCount(), value);
  }
  // The source is process-wide, so it must be removed for later tests.
  SetTickCountSource(nullptr);
  const DWORD before = SteadyMilliseconds();
  EXPECT_LE(static_cast<DWORD>(GetTickCount() - before), static_cast<DWORD>(SteadyMilliseconds() - before));
}

}  // namespace

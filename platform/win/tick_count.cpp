/*
 * Milliseconds come from a replaceable source when one is set and otherwise from the steady clock,
 * whose longer count is cut to its low 32 bits.
 */
#include "platform/win/tick_count.h"

#include <chrono>

#include "platform/win/test_seams.h"

namespace {
constinit TickCountSource g_tickCountSource = nullptr;
}  // namespace

DWORD GetTickCount() {
  if (g_tickCountSource) return g_tickCountSource();
  // On Linux the steady clock counts from boot.
  const auto sinceStart = std::chrono::steady_clock::now().time_since_epoch();
  return static_cast<DWORD>(std::chrono::duration_cast<std::chrono::milliseconds>(sinceStart).count());
}

void SetTickCountSource(TickCountSource source) { g_tickCountSource = source; }

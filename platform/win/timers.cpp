#include "platform/win/timers.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/win/last_error.h"
#include "platform/win/message_queue.h"
#include "platform/win/tick_count.h"
#include "platform/win/window.h"
#include "platform/win/window_messages.h"

namespace {

// How many periods late a timer may be before it gives up the ticks it missed.
constexpr DWORD MostPeriodsCaughtUp = 4;
// The longest the loop sleeps through a timer's firings, so that the clock's wrap stays far off.
constexpr DWORD MostQuietMilliseconds = 0x3FFFFFFF;

struct Timer {
  HWND hWnd;
  UINT_PTR id;
  DWORD period;
  DWORD due;
  // The firing the loop last slept until: the ones before it found nothing to do. Never before due.
  DWORD wakeDue;
  std::function<DWORD()> quietFirings;
};

std::vector<Timer>& Timers() {
  // Never freed, so the list stays usable while static objects are destroyed at exit.
  static std::vector<Timer>& timers = *new std::vector<Timer>;
  return timers;
}

// The timer (window, id), or the end of the table.
std::vector<Timer>::iterator FindTimer(HWND hWnd, UINT_PTR id) {
  auto& timers = Timers();
  return std::find_if(timers.begin(), timers.end(), [&](const Timer& t) { return t.hWnd == hWnd && t.id == id; });
}

// Signed distance on the wrapping millisecond clock.
int32_t Later(DWORD a, DWORD b) { return static_cast<int32_t>(a - b); }

// The first firing due by `now`; with sleptThroughOnly, the first the loop slept through that came
// due before `now`.
bool TakeTimer(DWORD now, MSG* msg, bool sleptThroughOnly) {
  auto& timers = Timers();
  Timer* first = nullptr;
  for (Timer& timer : timers) {
    const bool due = sleptThroughOnly ? Later(now, timer.due) > 0 && Later(timer.wakeDue, timer.due) > 0
                                      : Later(now, timer.due) >= 0;
    if (!due) continue;
    if (first == nullptr || Later(first->due, timer.due) > 0) first = &timer;
  }
  if (first == nullptr) return false;
  *msg = {first->hWnd, WM_TIMER, first->id, 0};
  first->due += first->period;
  // Only a loop that is late for a firing it had to wake for has fallen behind.
  if (Later(first->due, first->wakeDue) > 0) {
    if (Later(now, first->due) >= static_cast<int32_t>(first->period * MostPeriodsCaughtUp))
      first->due = now + first->period;
    first->wakeDue = first->due;
  }
  return true;
}

}  // namespace

UINT_PTR SetTimer(HWND hWnd, UINT_PTR nIDEvent, UINT uElapse, void* /*lpTimerFunc*/) {
  if (!IsWindow(hWnd)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return 0;
  }
  const DWORD period = std::max<DWORD>(uElapse, 1);
  const DWORD due = GetTickCount() + period;
  auto& timers = Timers();
  const auto found = FindTimer(hWnd, nIDEvent);
  if (found != timers.end()) {
    *found = {hWnd, nIDEvent, period, due, due, {}};
  } else {
    timers.push_back({hWnd, nIDEvent, period, due, due, {}});
  }
  return nIDEvent == 0 ? 1 : nIDEvent;
}

BOOL SetTimerQuietFirings(HWND hWnd, UINT_PTR nIDEvent, std::function<DWORD()> quietFirings) {
  const auto found = FindTimer(hWnd, nIDEvent);
  if (found == Timers().end()) return FALSE;
  found->quietFirings = std::move(quietFirings);
  return TRUE;
}

BOOL KillTimer(HWND hWnd, UINT_PTR uIDEvent) {
  return std::erase_if(Timers(), [&](const Timer& t) { return t.hWnd == hWnd && t.id == uIDEvent; }) > 0 ? TRUE : FALSE;
}

void KillTimersOf(HWND hWnd) {
  std::erase_if(Timers(), [&](const Timer& t) { return t.hWnd == hWnd; });
}

bool TakeDueTimer(DWORD now, MSG* msg) { return TakeTimer(now, msg, false); }

bool TakeSleptThroughTimer(DWORD now, MSG* msg) { return TakeTimer(now, msg, true); }

DWORD TimeToNextTimer(DWORD now) {
  DWORD shortest = INFINITE;
  for (Timer& timer : Timers()) {
    const DWORD quiet = timer.quietFirings ? timer.quietFirings() : 0;
    timer.wakeDue = timer.due + std::min(quiet, MostQuietMilliseconds / timer.period) * timer.period;
    const int32_t wait = Later(timer.wakeDue, now);
    shortest = std::min<DWORD>(shortest, wait <= 0 ? 0 : static_cast<DWORD>(wait));
  }
  return shortest;
}

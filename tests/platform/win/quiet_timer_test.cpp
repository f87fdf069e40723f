// Timers whose window says which of their firings will find nothing to do: the loop sleeps through
// those, and still hands out every one of them, in order and before what woke it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "desktop_fixture.h"
#include "platform/win/virtual_keys.h"

namespace {

// A window that does something on every tenth firing of its timer and nothing on the others, like
// the game's view on its blinking ticks; each firing it gets is one tick, counted.
struct TenthTicks {
  int ticks = 0;
  DWORD Quiet() const { return static_cast<DWORD>(9 - ticks % 10); }
};

// What the loop hands out, one letter a message (T a timer, K a key), with the time of each tick.
std::string HandOut(int messages, std::vector<DWORD>* tickTimes = nullptr, TenthTicks* counted = nullptr) {
  std::string handed;
  MSG msg;
  for (int i = 0; i < messages; ++i) {
    if (!GetMessageW(&msg)) break;
    if (msg.message == WM_TIMER) {
      handed += 'T';
      if (tickTimes != nullptr) tickTimes->push_back(g_now);
      if (counted != nullptr) ++counted->ticks;
    } else if (msg.message == WM_KEYDOWN) {
      handed += 'K';
    }
  }
  return handed;
}

TEST_P(TimerTest, TheLoopSleepsThroughQuietFiringsAndStillHandsOutEachInOrder) {
  std::vector<DWORD> sleeps;
  SetIdleWaitForTesting([&](DWORD timeout) {
    sleeps.push_back(timeout);
    g_now += timeout;
  });
  const HWND window = Window();
  TakeAll();
  const DWORD start = g_now;
  TenthTicks view;
  SetTimer(window, 1, 25, nullptr);
  ASSERT_TRUE(SetTimerQuietFirings(window, 1, [&view] { return view.Quiet(); }));
  std::vector<DWORD> tickTimes;
  EXPECT_EQ(HandOut(30, &tickTimes, &view), std::string(30, 'T')) << "none dropped, though 9 periods late";
  EXPECT_EQ(sleeps, (std::vector<DWORD>{250, 250, 250})) << "one wake for every ten firings";
  ASSERT_EQ(tickTimes.size(), 30u);
  EXPECT_EQ(tickTimes[9] - start, 250u) << "the tenth firing on time";

  // Set again, the timer forgets the question and wakes the loop for every firing.
  sleeps.clear();
  SetTimer(window, 1, 25, nullptr);
  EXPECT_EQ(HandOut(3), "TTT");
  EXPECT_EQ(sleeps, (std::vector<DWORD>{25, 25, 25}));
}

TEST_P(TimerTest, WhatWakesTheLoopComesAfterTheFiringsDueBeforeItWithTheForegroundAsItWas) {
  const HWND window = Window();
  ShowWindow(window, SW_SHOW);
  SetActiveWindow(window);
  SetFocus(window);
  TakeAll();
  TenthTicks view;
  SetTimer(window, 1, 25, nullptr);
  SetTimerQuietFirings(window, 1, [&view] { return view.Quiet(); });
  // 4 firings came due while the loop slept, then the window lost the focus and a key came.
  NativeEvent lost;
  lost.kind = NativeEvent::Kind::FocusLost;
  NativeEvent key;
  key.kind = NativeEvent::Kind::KeyDown;
  key.key = VK_LEFT;
  bool woken = false;
  SetIdleWaitForTesting([&](DWORD timeout) {
    if (woken) {
      g_now += timeout;
      return;
    }
    woken = true;
    g_now += 110;
    m_screen->events = {lost, key};
  });
  std::string foreground;
  MSG msg;
  std::string handed;
  while (handed.size() < 7 && GetMessageW(&msg)) {
    if (msg.message == WM_TIMER) {
      handed += 'T';
      foreground += GetForegroundWindow() == window ? 'F' : '-';
      ++view.ticks;
    } else if (msg.message == WM_KEYDOWN) {
      handed += 'K';
      foreground += GetForegroundWindow() == window ? 'F' : '-';
    }
  }
  EXPECT_EQ(handed, "TTTTKTT");
  EXPECT_EQ(foreground, "FFFF---") << "the ticks due before the focus went saw it where it was";
}

TEST_P(TimerTest, ALoopLateForTheFiringItSleptUntilStillSkipsWhatItMissedAfterIt) {
  const HWND window = Window();
  TakeAll();
  TenthTicks view;
  SetTimer(window, 1, 25, nullptr);
  SetTimerQuietFirings(window, 1, [&view] { return view.Quiet(); });
  ASSERT_EQ(TimeToNextTimer(g_now), 250u);
  g_now += 2000;  // the machine was suspended during the sleep
  std::vector<MSG> taken = Only(TakeAll(), WM_TIMER);
  EXPECT_EQ(taken.size(), 10u) << "the nine it slept through and the one it slept until; the 70 periods after "
                                  "them are missed";
  g_now += 24;
  EXPECT_TRUE(Only(TakeAll(), WM_TIMER).empty());
  g_now += 1;
  EXPECT_EQ(Only(TakeAll(), WM_TIMER).size(), 1u);
}

}  // namespace

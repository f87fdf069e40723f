// The window layer's desktop: timers, the loop, painting, focus and foreground, and the native
// window's input turned into messages.
#include <gtest/gtest.h>

#include <vector>

#include "desktop_fixture.h"
#include "platform/win/virtual_keys.h"

namespace {

// Drives the window layer with no real window or clock: the tests move g_now by hand, feed
// NativeEvents to the fake screen and look at what the loop hands out. TakeAll drains the loop
// without dispatching, so queued messages are read from its result, while those sent straight to a
// window procedure are read from ReceivedMessages. Where the loop would sleep, the idle-wait hook
// runs instead and must move the clock, add input or post a quit to give GetMessageW something to
// return. The second starting count lies 256 ms before the wrap, so timer tests that run longer
// than that cross it.
INSTANTIATE_TEST_SUITE_P(StartingTickCounts, TimerTest, testing::Values(DWORD{1000}, DWORD{0xFFFFFF00}));

TEST_P(TimerTest, ATimerTicksOnItsPeriodAndSettingItAgainReplacesIt) {
  const HWND window = Window();
  ASSERT_EQ(SetTimer(window, 1, 25, nullptr), 1u);
  g_now += 10;
  ASSERT_EQ(SetTimer(window, 1, 25, nullptr), 1u);  // starts its period anew: due at +35
  // Now at +34, past the +25 at which the first setting was due: a tick here would mean that the
  // replaced timer is still running.
  g_now += 24;
  EXPECT_TRUE(Only(TakeAll(), WM_TIMER).empty());
  g_now += 1;
  const std::vector<MSG> ticks = Only(TakeAll(), WM_TIMER);
  ASSERT_EQ(ticks.size(), 1u) << "one timer, not two";
  EXPECT_EQ(ticks[0].hwnd, window);
  EXPECT_EQ(ticks[0].wParam, 1u);
}

TEST_P(TimerTest, ATimerTakenLateKeepsItsAverageRate) {
  const HWND window = Window();
  const DWORD start = g_now;
  SetTimer(window, 1, 25, nullptr);
  int ticks = 0;
  // The loop gets round to the timer 7 ms late every time, and every second once 60 ms late.
  for (DWORD period = 1; period <= 400; ++period) {
    // Each look is measured from the start, so lateness does not add up: +32, +57 and so on. With
    // 7 ms alone, a timer re-armed from the moment it was taken would still pass, since the looks
    // stay 25 ms apart. The 60 ms look exposes it: taken at +560 in period 20, such a timer would
    // be due at +585 and miss the look at +582.
    g_now = start + 25 * period + (period % 40 == 20 ? 60 : 7);
    ticks += static_cast<int>(Only(TakeAll(), WM_TIMER).size());
  }
  // The same instant as the loop's last look, as 400 % 40 is 0. Tick 401 is due only at +10025, so
  // it cannot make up for a lost one.
  g_now = start + 25 * 400 + 7;
  ticks += static_cast<int>(Only(TakeAll(), WM_TIMER).size());
  EXPECT_EQ(ticks, 400) << "40 ticks a second, without drift";
}

TEST_P(TimerTest, ALoopFarBehindSkipsTheTicksItMissedInsteadOfBursting) {
  const HWND window = Window();
  SetTimer(window, 1, 25, nullptr);
  g_now += 2000;  // 80 periods, as after a suspended machine
  EXPECT_EQ(Only(TakeAll(), WM_TIMER).size(), 1u);
  // The single late tick must leave the next one due by +2025, back on the 25 ms period.
  g_now += 25;
  EXPECT_EQ(Only(TakeAll(), WM_TIMER).size(), 1u);
}

TEST_P(TimerTest, TheLoopSleepsUntilTheNextTimerAndEndsTimersWithTheirWindow) {
  std::vector<DWORD> sleeps;
  // Stands in for the sleep: the clock has to move by the timeout or the timer would never fall
  // due, and an endless sleep is ended by a quit, which makes GetMessageW return false.
  SetIdleWaitForTesting([&](DWORD timeout) {
    sleeps.push_back(timeout);
    g_now += timeout == INFINITE ? 0 : timeout;
    if (timeout == INFINITE) PostQuitMessage(0);
  });
  const HWND window = Window();
  TakeAll();
  SetTimer(window, 1, 25, nullptr);
  MSG msg;
  ASSERT_TRUE(GetMessageW(&msg));
  EXPECT_EQ(msg.message, static_cast<UINT>(WM_TIMER));
  DestroyWindow(window);
  // The window is already destroyed, so TearDown must not destroy it again.
  m_windows.clear();
  EXPECT_FALSE(GetMessageW(&msg)) << "no timer left: the loop sleeps for good";
  EXPECT_EQ(sleeps, (std::vector<DWORD>{25, INFINITE}));
}

TEST_F(DesktopTest, InvalidatingAWindowRepaintsItAndWhatIsDrawnOverItButNothingElse) {
  const HWND frame = Window();
  const HWND view = Window(frame, 0, 0, 480, 588);
  const HWND bar = Window(frame, 0, 588, 480, 52);
  ShowWindow(frame, SW_SHOW);
  TakeAll();
  // Returns the windows painted, in order. TakeAll calls BeginPaint for each WM_PAINT, which
  // validates the window, so every call starts with nothing left to paint.
  const auto paintedAfter = [&](HWND invalidated) {
    InvalidateRect(invalidated, nullptr, FALSE);
    std::vector<HWND> painted;
    for (const MSG& m : Only(TakeAll(), WM_PAINT)) painted.push_back(m.hwnd);
    return painted;
  };
  EXPECT_EQ(paintedAfter(view), (std::vector<HWND>{view})) << "the bar beside it keeps its picture";
  EXPECT_EQ(paintedAfter(frame), (std::vector<HWND>{frame, view, bar})) << "children lie over their parent";

  // A dialog over both is painted again with either, in painting order.
  const HWND dialog = Window();
  ShowWindow(dialog, SW_SHOW);
  TakeAll();
  EXPECT_EQ(paintedAfter(view), (std::vector<HWND>{view, dialog}));
  EXPECT_EQ(paintedAfter(bar), (std::vector<HWND>{bar, dialog}));

  // Taken by hand this time, because TakeAll discards the PAINTSTRUCT that is checked here.
  InvalidateRect(bar, nullptr, FALSE);
  MSG msg;
  ASSERT_TRUE(PeekAnyMessage(&msg));
  PAINTSTRUCT paint;
  ASSERT_TRUE(BeginPaint(bar, &paint));
  EXPECT_FALSE(paint.fErase);
  EXPECT_EQ(paint.originY, 588) << "the bar's client area on the screen";
}

TEST_F(DesktopTest, EachPassOfTheLoopLooksAtTheNativeWindowOnce) {
  const HWND window = Window();
  SetTimer(window, 1, 25, nullptr);
  SetIdleWaitForTesting([](DWORD timeoutMs) { g_now += timeoutMs; });
  MSG msg;
  ASSERT_TRUE(GetMessageW(&msg));
  // Counted only after a first message, so that the start of the loop does not blur the count.
  // Each pass below sleeps 25 ms and then gets its tick; looking both for the sleep and after it
  // would give 10 instead of 5.
  const int looksBefore = m_screen->looks;
  for (int pass = 0; pass < 5; ++pass) {
    ASSERT_TRUE(GetMessageW(&msg));
    EXPECT_EQ(msg.message, WM_TIMER);
  }
  EXPECT_EQ(m_screen->looks - looksBefore, 5) << "the sleep's look serves the pass that follows it";

  // Input that arrives while the loop sleeps is handed out by the pass that follows.
  SetFocus(window);
  NativeEvent key;
  key.kind = NativeEvent::Kind::KeyDown;
  key.key = VK_LEFT;
  // The clock stands still in this hook, so the timer cannot fall due and only the key can end the
  // wait.
  SetIdleWaitForTesting([&](DWORD) { m_screen->events.push_back(key); });
  ASSERT_TRUE(GetMessageW(&msg));
  EXPECT_EQ(msg.message, WM_KEYDOWN);
  EXPECT_EQ(msg.wParam, VK_LEFT);
}

TEST_F(DesktopTest, TheForegroundIsTheActiveWindowOnlyWhileTheNativeWindowHasTheFocus) {
  const HWND frame = Window();
  const HWND view = Window(frame, 0, 0, 480, 588);
  SetActiveWindow(view);
  EXPECT_EQ(GetActiveWindow(), frame) << "a child activates its top-level window";
  EXPECT_EQ(GetForegroundWindow(), frame);
  m_screen->focused = false;
  EXPECT_EQ(GetForegroundWindow(), nullptr);
  m_screen->focused = true;
  const HWND dialog = Window();
  SetActiveWindow(dialog);
  EXPECT_NE(GetForegroundWindow(), frame) << "a dialog of ours is up";
  EXPECT_TRUE(SetForegroundWindow(frame));
  EXPECT_EQ(GetForegroundWindow(), frame);
  // Only SetForegroundWindow raises the native window; the two SetActiveWindow calls before it
  // left the count at 0.
  EXPECT_EQ(m_screen->raised, 1);
}

TEST_F(DesktopTest, KeysGoToTheFocusWithRepeatsMarkedAndModifiersKept) {
  const HWND frame = Window();
  const HWND view = Window(frame, 0, 0, 480, 588);
  SetFocus(view);
  TakeAll();
  m_screen->events = {{NativeEvent::Kind::KeyDown, VK_LEFT, false, 0},
                      {NativeEvent::Kind::KeyDown, VK_LEFT, true, 0},
                      {NativeEvent::Kind::KeyDown, 'N', false, MOD_CONTROL_DOWN}};
  const std::vector<MSG> keys = Only(TakeAll(), WM_KEYDOWN);
  ASSERT_EQ(keys.size(), 3u);
  for (const MSG& key : keys) EXPECT_EQ(key.hwnd, view);
  EXPECT_EQ(keys[0].lParam & KEY_WAS_DOWN, 0);
  EXPECT_NE(keys[1].lParam & KEY_WAS_DOWN, 0);
  // No event for Ctrl itself was fed: its state comes from the modifiers carried by the N press,
  // and it still holds after that message is taken.
  EXPECT_LT(GetKeyState(static_cast<int>(VK_CONTROL)), 0);
  EXPECT_EQ(GetKeyState(static_cast<int>(VK_SHIFT)), 0);
}

TEST_F(DesktopTest, APressGoesToTheTopmostEnabledWindowUnderItInClientCoordinates) {
  const HWND frame = Window();
  Window(frame, 0, 0, 480, 588);
  const HWND bar = Window(frame, 0, 588, 480, 52);
  ShowWindow(frame, SW_SHOW);
  TakeAll();
  // The bar starts at y 588, so a press at screen y 600 is 12 in its client area; x stays 400.
  m_screen->events = {{NativeEvent::Kind::MouseDown, 0, false, 0, 400, 600}};
  std::vector<MSG> presses = Only(TakeAll(), WM_LBUTTONDOWN);
  ASSERT_EQ(presses.size(), 1u);
  EXPECT_EQ(presses[0].hwnd, bar);
  EXPECT_EQ(GET_X_LPARAM(presses[0].lParam), 400);
  EXPECT_EQ(GET_Y_LPARAM(presses[0].lParam), 12);

  const HWND dialog = Window();
  ShowWindow(dialog, SW_SHOW);
  // The frame is disabled, as it is under a modal dialog, and its bar must not get the press
  // either.
  EnableWindow(frame, FALSE);
  m_screen->events = {{NativeEvent::Kind::MouseDown, 0, false, 0, 400, 600}};
  presses = Only(TakeAll(), WM_LBUTTONDOWN);
  ASSERT_EQ(presses.size(), 1u);
  EXPECT_EQ(presses[0].hwnd, dialog) << "the dialog covers the bar";
}

TEST_F(DesktopTest, AResizeFitsTheTopLevelWindowsAndACloseRequestAsksTheTopmostFirst) {
  const HWND frame = Window();
  ShowWindow(frame, SW_SHOW);
  const HWND dialog = Window();
  ShowWindow(dialog, SW_SHOW);
  TakeAll();
  ReceivedMessages().clear();
  // The Resized event carries no size, so the new one has to be in place before the loop hands the
  // event out.
  m_screen->width = 640;
  m_screen->height = 480;
  m_screen->events = {{NativeEvent::Kind::Resized}, {NativeEvent::Kind::CloseRequested}};
  const std::vector<MSG> closes = Only(TakeAll(), WM_CLOSE);
  ASSERT_EQ(closes.size(), 2u);
  EXPECT_EQ(closes[0].hwnd, dialog);
  EXPECT_EQ(closes[1].hwnd, frame);
  WINRECT client;
  ASSERT_TRUE(GetClientRect(frame, &client));
  EXPECT_EQ(client.right, 640);
  EXPECT_EQ(client.bottom, 480);
  // WM_SIZE goes straight to the window procedure and so shows up here, not in what TakeAll
  // returned. The close requests were taken but never dispatched, which is why the frame still
  // exists to be measured.
  const auto& sent = ReceivedMessages();
  EXPECT_TRUE(std::any_of(sent.begin(), sent.end(), [&](const ReceivedMessage& m) {
    return m.hwnd == frame && m.message == WM_SIZE && m.lParam == MAKELPARAM(640, 480);
  }));
}

// A window placed on the screen (a popup menu over its soft key) is neither moved nor stretched
// by a resize or a switch to the whole screen: it is told that its mode ends.
TEST_F(DesktopTest, AResizeLeavesAPlacedWindowWhereItWasAndEndsItsMode) {
  const HWND frame = Window();
  ShowWindow(frame, SW_SHOW);
  // Given a size of its own, unlike the frame with its default one, this window counts as placed.
  // It ends at 180 + 300 = 480 and 392 + 196 = 588, the right edge and the top of a 52-pixel bar
  // on a 480x640 screen.
  const HWND menu = Window(nullptr, 180, 392, 300, 196);
  ShowWindow(menu, SW_SHOW);
  TakeAll();
  ReceivedMessages().clear();
  // Each size differs from the one before it, and the last returns to the starting size, so all
  // three are real changes.
  for (const auto& [width, height] : {std::pair{800, 600}, std::pair{1920, 1080}, std::pair{480, 640}}) {
    SCOPED_TRACE(testing::Message() << width << "x" << height);
    m_screen->width = width;
    m_screen->height = height;
    m_screen->events = {{NativeEvent::Kind::Resized}};
    TakeAll();
    int32_t left = 0;
    int32_t top = 0;
    ASSERT_TRUE(ClientToScreen(menu, &left, &top));
    WINRECT client;
    ASSERT_TRUE(GetClientRect(menu, &client));
    EXPECT_EQ(left, 180);
    EXPECT_EQ(top, 392);
    EXPECT_EQ(client.right, 300);
    EXPECT_EQ(client.bottom, 196);
    ASSERT_TRUE(GetClientRect(frame, &client));
    EXPECT_EQ(client.right, width);
    EXPECT_EQ(client.bottom, height);
  }
  // The record was not cleared between rounds: three resizes must add up to exactly one
  // WM_CANCELMODE each for the menu.
  const auto& sent = ReceivedMessages();
  EXPECT_EQ(std::count_if(sent.begin(), sent.end(),
                          [&](const ReceivedMessage& m) { return m.hwnd == menu && m.message == WM_CANCELMODE; }),
            3);
  EXPECT_FALSE(std::any_of(sent.begin(), sent.end(), [&](const ReceivedMessage& m) {
    return (m.hwnd == menu && m.message == WM_SIZE) || (m.hwnd == frame && m.message == WM_CANCELMODE);
  }));
}

}  // namespace

#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <memory>
#include <vector>

#include "platform/win/desktop_state.h"
#include "platform/win/message_loop.h"
#include "platform/win/messages.h"
#include "platform/win/test_seams.h"
#include "platform/win/timers.h"
#include "platform/win/window.h"
#include "recording_window.h"

// What the desktop's tests share: a clock of theirs, a native window they feed with events, and
// windows made and ended with the test.
inline DWORD g_now = 0;
inline DWORD Now() { return g_now; }

// A native window that the test feeds with events.
class FakeScreen : public NativeScreen {
 public:
  void GatherEvents(uint32_t) override { ++looks; }
  // Its focus changes as it hands out the event that says so, as the real windows' does.
  bool NextEvent(NativeEvent& event) override {
    if (events.empty()) return false;
    event = events.front();
    events.pop_front();
    if (event.kind == NativeEvent::Kind::FocusGained || event.kind == NativeEvent::Kind::FocusLost) {
      focused = event.kind == NativeEvent::Kind::FocusGained;
    }
    return true;
  }
  void Wake() override {}
  int32_t ClientWidth() const override { return width; }
  int32_t ClientHeight() const override { return height; }
  bool HasInputFocus() const override { return focused; }
  void Present(const uint16_t*, int32_t, int32_t, std::ptrdiff_t, int32_t, int32_t) override {}
  void Show() override {}
  void Raise() override { ++raised; }

  std::deque<NativeEvent> events;
  int32_t width = 480;
  int32_t height = 640;
  bool focused = true;
  int raised = 0;
  int looks = 0;
};

class DesktopTest : public testing::Test {
 protected:
  void SetUp() override {
    g_now = 1000;
    SetTickCountSource(&Now);
    auto screen = std::make_unique<FakeScreen>();
    m_screen = screen.get();
    AttachNativeScreen(std::move(screen));
    TakeAll();
    ReceivedMessages().clear();
  }
  void TearDown() override {
    for (HWND window : m_windows) DestroyWindow(window);
    TakeAll();
    DetachNativeScreen();
    SetIdleWaitForTesting({});
    SetTickCountSource(nullptr);
  }

  HWND Window(HWND parent = nullptr, int32_t x = 0, int32_t y = 0, int32_t width = CW_USEDEFAULT, int32_t height = 0) {
    const HWND window = CreateWindowExW(&RecordingWndProc, parent, x, y, width, height, nullptr);
    if (parent == nullptr) m_windows.push_back(window);
    return window;
  }

  // Everything the loop would hand out now, without dispatching it.
  std::vector<MSG> TakeAll() {
    std::vector<MSG> taken;
    MSG msg;
    while (PeekAnyMessage(&msg)) {
      if (msg.message == WM_PAINT) {  // painting validates, as the framework's handler does
        PAINTSTRUCT paint;
        BeginPaint(msg.hwnd, &paint);
      }
      taken.push_back(msg);
    }
    return taken;
  }

  static std::vector<MSG> Only(const std::vector<MSG>& messages, UINT message) {
    std::vector<MSG> found;
    std::copy_if(messages.begin(), messages.end(), std::back_inserter(found),
                 [message](const MSG& m) { return m.message == message; });
    return found;
  }

  FakeScreen* m_screen = nullptr;
  std::vector<HWND> m_windows;
};

// The timer tests run from an ordinary start and from just before the 32-bit tick count wraps,
// which it does after 49.7 days of uptime: a timer due across the wrap must still be due on time.
class TimerTest : public DesktopTest, public testing::WithParamInterface<DWORD> {
 protected:
  void SetUp() override {
    DesktopTest::SetUp();
    g_now = GetParam();
  }
};

// The wheel hook in front of the frame's procedure: what the callback receives for each wheel
// message, that every message reaches the frame's own procedure unchanged, and that a wheel turn
// posted from the navigation library's own thread arrives on the window's thread.
#include <gtest/gtest.h>

#include <atomic>
#include <optional>
#include <thread>
#include <vector>

#include "device/bridge.h"
#include "device_test_support.h"
#include "fake_device_values.h"
#include "message_pump.h"
#include "platform/win/messages.h"
#include "platform/win/modules.h"
#include "platform/win/window.h"
#include "recording_window.h"

namespace {

struct Delivery {
  DWORD tick;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  std::optional<WheelTurn> turn;  // what the callback receives, if anything
};

WheelTurn Turn(int32_t direction, uint32_t count, uint32_t elapsedMs) {
  return {direction, count, elapsedMs, std::this_thread::get_id()};
}

class WheelHookTest : public ::testing::Test {
 protected:
  void TearDown() override {
    SetMessageWakeHook({});
    DestroyWindow(m_frame);
  }

  DeviceTestState m_state;
  HWND m_frame = CreateWindowW(&RecordingWndProc);
};

// One run, in order: the first message measures from tick count 0, elapsed times wrap with the
// 32-bit tick count, and only bits 0-8 of wParam are read.
TEST_F(WheelHookTest, EachWheelMessageCallsTheCallbackAndEveryMessageReachesTheFrame) {
  const DeviceLayout layout({});
  CDeviceBridge bridge;
  bridge.DoCommand(BRIDGE_HOOK_WHEEL, m_frame, &RecordWheelTurn);
  ASSERT_EQ(GetWindowLongW(m_frame, GWL_WNDPROC), reinterpret_cast<LONG_PTR>(&CDeviceBridge::WheelWndProc));

  const Delivery deliveries[] = {
      {1000, WM_NAVWHEEL, 0x105, 0, Turn(-1, 5, 1000)},
      {1250, WM_NAVWHEEL, 0x003, -7, Turn(+1, 3, 250)},
      {1250, WM_NAVWHEEL, 0x1FF, 12345, Turn(-1, 255, 0)},
      {1300, WM_USER, 0x105, 1, std::nullopt},
      {1400, WM_NAVWHEEL, 0xFE00, 0, Turn(+1, 0, 150)},
      {0xFFFFFFF0, WM_NAVWHEEL, 0x102, 0, Turn(-1, 2, 0xFFFFFFF0 - 1400)},
      {0x10, WM_NAVWHEEL, 0x001, INTPTR_MIN, Turn(+1, 1, 0x20)},
      {0x20, WM_NAVWHEEL - 1, 0x001, 0, std::nullopt},
  };
  DWORD lastWheelTick = 0;
  for (const Delivery& d : deliveries) {
    SCOPED_TRACE(testing::Message() << "tick " << d.tick << " message " << d.message << " wParam " << d.wParam);
    g_fakeTickCount = d.tick;
    WheelTurns().clear();
    ReceivedMessages().clear();

    const ReceivedMessage sent{m_frame, d.message, d.wParam, d.lParam};
    EXPECT_EQ(SendMessageW(m_frame, d.message, d.wParam, d.lParam), RecordingAnswer(sent));
    EXPECT_EQ(ReceivedMessages(), std::vector{sent});
    if (d.turn) {
      EXPECT_EQ(WheelTurns(), std::vector{*d.turn});
      lastWheelTick = d.tick;
    } else {
      EXPECT_EQ(WheelTurns(), std::vector<WheelTurn>{});
    }
    EXPECT_EQ(g_dwLastWheelTick, lastWheelTick);
  }
}

TEST_F(WheelHookTest, AWheelMessageBeforeACallbackOnlyMovesTheLastWheelTick) {
  g_pfnPrevWndProc = &RecordingWndProc;
  g_fakeTickCount = 500;
  const ReceivedMessage sent{m_frame, WM_NAVWHEEL, 0x101, 9};
  EXPECT_EQ(CDeviceBridge::WheelWndProc(sent.hwnd, sent.message, sent.wParam, sent.lParam), RecordingAnswer(sent));
  EXPECT_EQ(ReceivedMessages(), std::vector{sent});
  EXPECT_EQ(WheelTurns(), std::vector<WheelTurn>{});
  EXPECT_EQ(g_dwLastWheelTick, 500u);
  g_pfnPrevWndProc = nullptr;
}

TEST_F(WheelHookTest, ATurnPostedFromTheLibrarysThreadReachesTheCallbackOnTheWindowsThread) {
  const DeviceLayout layout({"sensor-complete", "nav-complete"});
  CDeviceBridge bridge;
  bridge.DoCommand(BRIDGE_HOOK_WHEEL, m_frame, &RecordWheelTurn);
  std::atomic<int> wakeUps = 0;
  SetMessageWakeHook([&] { ++wakeUps; });
  const auto turnFromOwnThread =
      reinterpret_cast<int (*)(uintptr_t)>(GetProcAddressW(bridge.m_hNavLib, L"FakeNavTurnFromOwnThread"));
  const auto joinTurn = reinterpret_cast<int (*)()>(GetProcAddressW(bridge.m_hNavLib, L"FakeNavJoinTurn"));
  ASSERT_TRUE(turnFromOwnThread && joinTurn);
  g_fakeTickCount = 4321;
  ReceivedMessages().clear();

  ASSERT_EQ(turnFromOwnThread(0x102), 0);
  // Not a delay: returns as soon as the message is queued, and fails the test if it never is.
  EXPECT_TRUE(WaitMessage(10000));
  EXPECT_EQ(joinTurn(), TRUE) << "PostMessageW accepted the message";
  EXPECT_EQ(wakeUps, 1);
  EXPECT_EQ(WheelTurns(), std::vector<WheelTurn>{}) << "nothing runs on the posting thread";

  EXPECT_EQ(PumpPostedMessages(), 1);
  EXPECT_EQ(WheelTurns(), std::vector{Turn(-1, 2, 4321)});
  EXPECT_EQ(ReceivedMessages(), (std::vector<ReceivedMessage>{{m_frame, WM_NAVWHEEL, 0x102, FAKE_TURN_LPARAM}}));
}

}  // namespace

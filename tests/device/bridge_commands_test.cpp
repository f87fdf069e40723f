// The bridge's commands and sample reads at their edges: unknown codes, missing arguments, a
// window that cannot be hooked, a sensor that is not open, and the exit after the window is gone.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <vector>

#include "device/bridge.h"
#include "device_test_support.h"
#include "fake_device_values.h"
#include "platform/win/window.h"
#include "recording_window.h"

namespace {

// Each name is a folder of libraries that DeviceLayout links into the folder where the bridge
// looks.
const std::vector<std::string> Complete = {"sensor-complete", "nav-complete"};

// Window procedures are stored in the window as integers, so both sides of a comparison are
// brought to LONG_PTR.
LONG_PTR ProcOf(HWND window) { return GetWindowLongW(window, GWL_WNDPROC); }
LONG_PTR AsLong(WNDPROC proc) { return reinterpret_cast<LONG_PTR>(proc); }

// m_state is declared before m_frame and so is built first: the recorders and the bridge's globals
// are reset before the window exists. TearDown runs after the test's own bridge has been
// destroyed, so a bridge that hooked m_frame has let go of it by then.
class BridgeCommandTest : public ::testing::Test {
 protected:
  void TearDown() override { DestroyWindow(m_frame); }

  DeviceTestState m_state;
  HWND m_frame = CreateWindowW(&RecordingWndProc);
};

TEST_F(BridgeCommandTest, OtherCodesAndAHookWithoutWindowOrCallbackDoNothing) {
  const DeviceLayout layout(Complete);
  struct Case {
    int32_t code;
    bool window;
    bool callback;
  };
  // The last three cases send the hook command with the window, the callback or both missing. One
  // bridge takes the whole list in turn, so a state left behind by one command would also show in
  // the cases after it.
  const Case cases[] = {{0, true, true},  {3, true, true},  {6, true, true},  {-1, true, true},
                        {5, false, true}, {5, true, false}, {5, false, false}};
  CDeviceBridge bridge;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "code " << c.code << " window " << c.window << " callback " << c.callback);
    EXPECT_EQ(bridge.DoCommand(c.code, c.window ? m_frame : nullptr, c.callback ? &RecordWheelTurn : nullptr), 0);
    EXPECT_EQ(bridge.m_hTilt, 0u);
    EXPECT_EQ(bridge.m_hookResult, 0);
    EXPECT_EQ(bridge.m_hHookedWnd, nullptr);
    EXPECT_EQ(g_pfnWheelCallback, nullptr);
    EXPECT_EQ(g_pfnPrevWndProc, nullptr);
    EXPECT_EQ(ProcOf(m_frame), AsLong(&RecordingWndProc));
  }
  EXPECT_EQ(DeviceCalls(), std::vector<DeviceCall>{});
}

TEST_F(BridgeCommandTest, AFailedHookClearsTheHookStateAndMakesNoNavigationCall) {
  const DeviceLayout layout(Complete);
  // A handle that was valid once: it is not null, so the command gets past the missing-window case
  // and fails at the hooking itself.
  const HWND gone = CreateWindowW(&RecordingWndProc);
  DestroyWindow(gone);
  {
    // The inner scope destroys the bridge before the calls are compared, so the list covers
    // teardown too: the sensor is closed, and no ZEVNavClose is made for a navigation side that
    // was not opened.
    CDeviceBridge bridge;
    EXPECT_EQ(bridge.DoCommand(BRIDGE_OPEN_TILT, nullptr, nullptr), LONG_PTR{FAKE_SENSOR_HANDLE});
    EXPECT_EQ(bridge.DoCommand(BRIDGE_HOOK_WHEEL, gone, &RecordWheelTurn), 0);
    // The sensor is open but the hook is not: the view will not use the bridge.
    EXPECT_EQ(bridge.m_hTilt, FAKE_SENSOR_HANDLE);
    EXPECT_EQ(bridge.m_hookResult, 0);
    EXPECT_EQ(bridge.m_hHookedWnd, nullptr);
    EXPECT_EQ(g_pfnWheelCallback, nullptr);
    EXPECT_EQ(g_pfnPrevWndProc, nullptr);
  }
  const std::vector<DeviceCall> expected = {{"ZEVSensorOpen", 1, 0}, {"ZEVSensorClose", FAKE_SENSOR_HANDLE, 0}};
  EXPECT_EQ(DeviceCalls(), expected);
}

// Only the last-error value tells a failed hook; a window that had no procedure is hooked.
TEST_F(BridgeCommandTest, APreviousProcedureOfZeroIsNoFailure) {
  const DeviceLayout layout(Complete);
  // Without a procedure the window's previous value is 0, the same result that DoCommand gives for
  // a failure. m_hHookedWnd is what tells the two apart.
  const HWND bare = CreateWindowW(nullptr);
  CDeviceBridge bridge;
  EXPECT_EQ(bridge.DoCommand(BRIDGE_HOOK_WHEEL, bare, &RecordWheelTurn), 0);
  EXPECT_EQ(bridge.m_hHookedWnd, bare);
  EXPECT_EQ(g_pfnWheelCallback, &RecordWheelTurn);
  EXPECT_EQ(ProcOf(bare), AsLong(&CDeviceBridge::WheelWndProc));
  // These are ZEVNavOpen and two ZEVNavSetMode calls, the same opening sequence as for a window
  // with a procedure.
  EXPECT_EQ(DeviceCalls().size(), 3u) << "the navigation side was opened";
  // There is no previous procedure to pass messages on to, so the bridge's own procedure has to
  // cope with a null g_pfnPrevWndProc and still report the turn.
  EXPECT_EQ(SendMessageW(bare, WM_NAVWHEEL, 0x001, 0), 0);
  EXPECT_EQ(WheelTurns().size(), 1u);
  DestroyWindow(bare);
}

struct ClosedSensor {
  const char* name;
  std::vector<std::string> variants;
  bool open;  // BRIDGE_OPEN_TILT is sent first
};

void PrintTo(const ClosedSensor& c, std::ostream* out) { *out << c.name; }

// The layout has to be in place before the test builds its bridge, because the bridge looks for
// its libraries on construction.
class ClosedSensorTest : public ::testing::TestWithParam<ClosedSensor> {
 protected:
  DeviceTestState m_state;
  DeviceLayout m_layout{GetParam().variants};
};

TEST_P(ClosedSensorTest, ReadSensorReturnsZeroAndLeavesTheSampleUntouched) {
  CDeviceBridge bridge;
  if (GetParam().open) bridge.DoCommand(BRIDGE_OPEN_TILT, nullptr, nullptr);
  // Drops the ZEVSensorOpen call that "OpenFailed" records, so the final check speaks of
  // ReadSensor alone.
  DeviceCalls().clear();

  // A known pattern in each byte makes any write visible, reserved bytes included; a zeroed sample
  // would hide a write of zeros.
  std::array<unsigned char, sizeof(SensorSample)> before;
  before.fill(0xCD);
  SensorSample sample;
  std::memcpy(&sample, before.data(), sizeof sample);
  EXPECT_EQ(bridge.ReadSensor(&sample), 0u);
  EXPECT_EQ(std::memcmp(&sample, before.data(), sizeof sample), 0);
  EXPECT_EQ(DeviceCalls(), std::vector<DeviceCall>{});
}

// Four ways to end up without a tilt handle. In "IncompleteLibrary" the open function is there,
// but the missing close function makes the whole sensor side unusable.
INSTANTIATE_TEST_SUITE_P(Sensors, ClosedSensorTest,
                         ::testing::Values(ClosedSensor{"NoLibrary", {}, true},
                                           ClosedSensor{"OpenFailed", {"sensor-open-fails"}, true},
                                           ClosedSensor{"IncompleteLibrary", {"sensor-without-close"}, true},
                                           ClosedSensor{"NeverOpened", {"sensor-complete"}, false}),
                         [](const auto& instance) { return instance.param.name; });

TEST_F(BridgeCommandTest, ReadSensorHandsBackTheLibrarysSampleAndResult) {
  const DeviceLayout layout(Complete);
  CDeviceBridge bridge;
  bridge.DoCommand(BRIDGE_OPEN_TILT, nullptr, nullptr);
  SensorSample sample{};
  EXPECT_EQ(bridge.ReadSensor(&sample), FAKE_READ_RESULT);
  EXPECT_EQ(sample.portraitTilt, FAKE_PORTRAIT_TILT);
  EXPECT_EQ(sample.landscapeTilt, FAKE_LANDSCAPE_TILT);
  for (const uint8_t byte : sample.reserved) EXPECT_EQ(byte, FAKE_RESERVED_BYTE);
}

// The program's own order at exit: the frame window is destroyed first, the bridge last.
TEST_F(BridgeCommandTest, AtExitTheHookIsTakenOffAWindowThatIsAlreadyGone) {
  // Declared outside the inner scope, so the linked libraries stay in place until the bridge has
  // been destroyed.
  const DeviceLayout layout(Complete);
  {
    CDeviceBridge bridge;
    bridge.DoCommand(BRIDGE_OPEN_TILT, nullptr, nullptr);
    bridge.DoCommand(BRIDGE_HOOK_WHEEL, m_frame, &RecordWheelTurn);
    DestroyWindow(m_frame);
    // Forgets the calls that opened both sides. What remains is teardown: the sensor is closed
    // first, then the navigation side, even though its window no longer exists.
    DeviceCalls().clear();
  }
  const std::vector<DeviceCall> expected = {{"ZEVSensorClose", FAKE_SENSOR_HANDLE, 0}, {"ZEVNavClose", 1, 0}};
  EXPECT_EQ(DeviceCalls(), expected);
  EXPECT_EQ(g_pfnWheelCallback, nullptr);
  EXPECT_EQ(g_pfnPrevWndProc, nullptr);
}

}  // namespace

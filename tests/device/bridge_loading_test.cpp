// What the bridge finds when it is built, and the exact calls a whole run makes into what it
// found: open the sensor, hook the wheel, read one sample, tear down.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "device/bridge.h"
#include "device_test_support.h"
#include "fake_device_values.h"
#include "platform/win/window.h"
#include "recording_window.h"

namespace {

// What the bridge makes of one of its two libraries.
enum Side { Absent, Incomplete, Usable };

// One set of libraries and what the bridge must make of it. The first test checks the sides and
// the missing function, the second the tilt handle and the calls.
struct Layout {
  const char* name;
  std::vector<std::string> variants;
  Side sensor;
  Side nav;
  // The library is still loaded and its other functions are still found; lacking this one turns
  // its side from Usable to Incomplete.
  const char* missingFunction;  // the one entry point a loaded library lacks, if any
  // The tilt handle after BRIDGE_OPEN_TILT, and every call of a run, in order.
  uint32_t tilt;
  std::vector<DeviceCall> runCalls;
};

// Without this, GoogleTest would print the parameter as raw bytes in its messages.
void PrintTo(const Layout& layout, std::ostream* out) { *out << layout.name; }

// Stand-ins in the expected calls for values known only while the test runs.
constexpr uintptr_t TheWindow = ~uintptr_t{0} - 1;
// Differs from TheWindow, and both lie far from the small numbers that the lists hold in the same
// places, so the replacement in the run test changes nothing else.
constexpr uintptr_t TheSample = ~uintptr_t{0} - 2;

// Each entry is the function's name and the two values recorded with it. The order counts, because
// whole lists are compared.
const std::vector<DeviceCall> SensorRun = {{"ZEVSensorOpen", 1, 0},
                                           {"ZEVSensorGetDataOutput", FAKE_SENSOR_HANDLE, TheSample},
                                           {"ZEVSensorClose", FAKE_SENSOR_HANDLE, 0}};
// Both modes are set after the open and on the same window; the close is recorded with 1 instead
// of the window.
const std::vector<DeviceCall> NavRun = {{"ZEVNavOpen", TheWindow, 1},
                                        {"ZEVNavSetMode", TheWindow, 4},
                                        {"ZEVNavSetMode", TheWindow, 5},
                                        {"ZEVNavClose", 1, 0}};
// The two sides are interleaved as the run goes: the read comes after the hook, and teardown
// closes the sensor before the navigation side.
const std::vector<DeviceCall> CompleteRun = {{"ZEVSensorOpen", 1, 0},
                                             {"ZEVNavOpen", TheWindow, 1},
                                             {"ZEVNavSetMode", TheWindow, 4},
                                             {"ZEVNavSetMode", TheWindow, 5},
                                             {"ZEVSensorGetDataOutput", FAKE_SENSOR_HANDLE, TheSample},
                                             {"ZEVSensorClose", FAKE_SENSOR_HANDLE, 0},
                                             {"ZEVNavClose", 1, 0}};
// The open is attempted and recorded but gives handle 0, so neither a read nor a close may follow
// for the sensor, while the navigation side runs as usual.
const std::vector<DeviceCall> SensorOpenOnlyThenNavRun = {{"ZEVSensorOpen", 1, 0},
                                                          {"ZEVNavOpen", TheWindow, 1},
                                                          {"ZEVNavSetMode", TheWindow, 4},
                                                          {"ZEVNavSetMode", TheWindow, 5},
                                                          {"ZEVNavClose", 1, 0}};

// clang-format off
const Layout Layouts[] = {
    {"Complete",           {"sensor-complete", "nav-complete"},         Usable,     Usable,     "",
     FAKE_SENSOR_HANDLE, CompleteRun},
    {"NoLibrary",          {},                                          Absent,     Absent,     "",
     0, {}},
    {"SensorOnly",         {"sensor-complete"},                         Usable,     Absent,     "",
     FAKE_SENSOR_HANDLE, SensorRun},
    {"NavOnly",            {"nav-complete"},                            Absent,     Usable,     "",
     0, NavRun},
    {"SensorOpenFails",    {"sensor-open-fails", "nav-complete"},       Usable,     Usable,     "",
     0, SensorOpenOnlyThenNavRun},
    {"SensorWithoutOpen",  {"sensor-without-open", "nav-complete"},     Incomplete, Usable,     "ZEVSensorOpen",
     0, NavRun},
    {"SensorWithoutClose", {"sensor-without-close", "nav-complete"},    Incomplete, Usable,     "ZEVSensorClose",
     0, NavRun},
    {"SensorWithoutData",  {"sensor-without-data", "nav-complete"},     Incomplete, Usable,     "ZEVSensorGetDataOutput",
     0, NavRun},
    {"NavWithoutOpen",     {"sensor-complete", "nav-without-open"},     Usable,     Incomplete, "ZEVNavOpen",
     FAKE_SENSOR_HANDLE, SensorRun},
    {"NavWithoutSetMode",  {"sensor-complete", "nav-without-set-mode"}, Usable,     Incomplete, "ZEVNavSetMode",
     FAKE_SENSOR_HANDLE, SensorRun},
    {"NavWithoutClose",    {"sensor-complete", "nav-without-close"},    Usable,     Incomplete, "ZEVNavClose",
     FAKE_SENSOR_HANDLE, SensorRun},
};
// clang-format on

class BridgeLayoutTest : public ::testing::TestWithParam<Layout> {
 protected:
  // Members are built in this order: the records are cleared first, then the folder is filled, and
  // the test body builds its bridge last.
  DeviceTestState m_state;
  DeviceLayout m_layout{GetParam().variants};
};

// The bridge lives in an inner scope, so the final check also covers its destructor: with nothing
// opened, teardown must not call a close function.
TEST_P(BridgeLayoutTest, ConstructionRecordsWhatWasFoundAndCallsNothing) {
  const Layout& layout = GetParam();
  {
    CDeviceBridge bridge;
    const bool sensorLoaded = layout.sensor != Absent;
    const bool navLoaded = layout.nav != Absent;
    // Loaded and available are separate: an Incomplete side has a library handle while its
    // available flag is 0.
    EXPECT_EQ(bridge.m_hSensorLib != nullptr, sensorLoaded);
    EXPECT_EQ(bridge.m_bSensorAvailable != 0, layout.sensor == Usable);
    EXPECT_EQ(bridge.m_hNavLib != nullptr, navLoaded);
    EXPECT_EQ(bridge.m_bNavAvailable != 0, layout.nav == Usable);
    // Every entry point that is there is found, even when its side is incomplete.
    const auto found = [&](bool loaded, std::string_view function) {
      // For "NavWithoutSetMode", ZEVNavOpen and ZEVNavClose must be found and ZEVNavSetMode must
      // be null, while the sensor's three functions are found as usual.
      return loaded && function != layout.missingFunction;
    };
    EXPECT_EQ(bridge.m_pfnSensorOpen != nullptr, found(sensorLoaded, "ZEVSensorOpen"));
    EXPECT_EQ(bridge.m_pfnSensorClose != nullptr, found(sensorLoaded, "ZEVSensorClose"));
    EXPECT_EQ(bridge.m_pfnSensorGetDataOutput != nullptr, found(sensorLoaded, "ZEVSensorGetDataOutput"));
    EXPECT_EQ(bridge.m_pfnNavOpen != nullptr, found(navLoaded, "ZEVNavOpen"));
    EXPECT_EQ(bridge.m_pfnNavSetMode != nullptr, found(navLoaded, "ZEVNavSetMode"));
    EXPECT_EQ(bridge.m_pfnNavClose != nullptr, found(navLoaded, "ZEVNavClose"));
    EXPECT_EQ(bridge.m_hHookedWnd, nullptr);
    EXPECT_EQ(bridge.m_hTilt, 0u);
    EXPECT_EQ(bridge.m_hookResult, 0);
  }
  EXPECT_EQ(DeviceCalls(), std::vector<DeviceCall>{}) << "teardown with nothing opened makes no call";
}

TEST_P(BridgeLayoutTest, ARunMakesExactlyTheseCalls) {
  const Layout& layout = GetParam();
  // The frame and the sample are declared outside the bridge's scope. Teardown writes the frame's
  // procedure back, so the window has to outlive the bridge.
  const HWND frame = CreateWindowW(&RecordingWndProc);
  SensorSample sample{};
  {
    CDeviceBridge bridge;
    // A side that is absent, incomplete or fails to open gives 0, and the same value must be kept
    // in m_hTilt.
    EXPECT_EQ(bridge.DoCommand(BRIDGE_OPEN_TILT, nullptr, nullptr), LONG_PTR{layout.tilt});
    EXPECT_EQ(bridge.m_hTilt, layout.tilt);
    // The window always has a procedure to hook, with or without the navigation side.
    EXPECT_EQ(bridge.DoCommand(BRIDGE_HOOK_WHEEL, frame, &RecordWheelTurn),
              reinterpret_cast<LONG_PTR>(&RecordingWndProc));
    EXPECT_EQ(bridge.m_hookResult, reinterpret_cast<LONG_PTR>(&RecordingWndProc));
    EXPECT_EQ(bridge.m_hHookedWnd, frame);
    // The result is left aside here; the recorded calls show whether the read reached the library,
    // which it must not do when the tilt handle is 0.
    bridge.ReadSensor(&sample);
  }
  std::vector<DeviceCall> expected = layout.runCalls;
  for (DeviceCall& call : expected) {
    if (call.first == TheWindow) call.first = reinterpret_cast<uintptr_t>(frame);
    if (call.second == TheSample) call.second = reinterpret_cast<uintptr_t>(&sample);
  }
  EXPECT_EQ(DeviceCalls(), expected);
  EXPECT_EQ(GetWindowLongW(frame, GWL_WNDPROC), reinterpret_cast<LONG_PTR>(&RecordingWndProc))
      << "teardown puts the frame's own procedure back";
  // The hook's globals belong to the process and not to the bridge, so a destroyed bridge must
  // leave them null.
  EXPECT_EQ(g_pfnWheelCallback, nullptr);
  EXPECT_EQ(g_pfnPrevWndProc, nullptr);
  DestroyWindow(frame);
}

// GoogleTest builds test names from these, so each layout name must be unique and free of spaces
// and punctuation.
INSTANTIATE_TEST_SUITE_P(Layouts, BridgeLayoutTest, ::testing::ValuesIn(Layouts),
                         [](const auto& instance) { return instance.param.name; });

}  // namespace

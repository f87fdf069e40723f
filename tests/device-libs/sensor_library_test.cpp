// libZEVSensorSDK.so loaded into a host as the program loads it: the readings of each source in
// both orientations, the choice among the sources as gamepads come and go, and nothing read once
// closed.
#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <cstring>
#include <string>

#include "device-libs/sensor/sysfs_files.h"
#include "device-libs/sensor/tilt.h"
#include "device/zev.h"
#include "environment_variable.h"
#include "fake_sysfs.h"
#include "loaded_library.h"
#include "sdl_host.h"

namespace fs = std::filesystem;

namespace {

// Tilts are in tenths of a degree, so 900 is upright. Comparing whole readings checks the result,
// both orientations and the source at once.
struct Reading {
  uint32_t result;
  int16_t portrait;
  int16_t landscape;
  TiltSource source;
  bool operator==(const Reading&) const = default;
};

// GoogleTest finds this by its name and argument type, and uses it to show readings when a
// comparison fails.
void PrintTo(const Reading& reading, std::ostream* out) {
  *out << "{result " << reading.result << ", portrait " << reading.portrait << ", landscape " << reading.landscape
       << ", source " << int(reading.source) << "}";
}

// The member order matters: the fake tree exists before the variable that names its root, and both
// are in place before the library is loaded. Destruction runs in reverse, so the library is
// unloaded before SDL stops.
class SensorLibraryTest : public testing::Test {
 protected:
  // One sample, read into a record that starts out full of other bytes, as the caller's does.
  Reading Read(uint32_t handle) const {
    SensorSample sample;
    // Any byte the library leaves unwritten keeps this pattern and shows up in the comparisons.
    std::memset(&sample, 0xA5, sizeof sample);
    const uint32_t result = m_read(handle, &sample);
    // The first reserved byte carries the source, so the check starts at the second. The two tilts
    // fill the first four bytes, hence 4 + i for the position in the record.
    for (std::size_t i = 1; i < sizeof sample.reserved; ++i) EXPECT_EQ(sample.reserved[i], 0) << "byte " << 4 + i;
    return {result, sample.portraitTilt, sample.landscapeTilt, TiltSource{sample.reserved[0]}};
  }

  FakeSysfs m_sysfs;
  EnvironmentVariable m_sysfsRoot{SysfsRootVariable, m_sysfs.Root().string()};
  SdlHost m_host;
  LoadedLibrary m_library{SENSOR_LIBRARY};
  PFN_ZEVSensorOpen m_open = m_library.Find<PFN_ZEVSensorOpen>("ZEVSensorOpen");
  PFN_ZEVSensorGetDataOutput m_read = m_library.Find<PFN_ZEVSensorGetDataOutput>("ZEVSensorGetDataOutput");
  PFN_ZEVSensorClose m_close = m_library.Find<PFN_ZEVSensorClose>("ZEVSensorClose");
};

constexpr uint32_t Done = 1;

// Only sensor 1 opens, and opening it again returns the same handle. Having no source is not a
// failure: the read succeeds with both tilts at zero.
TEST_F(SensorLibraryTest, OpensTheTiltSensorEvenWithNothingToReadAndThenReadsLevel) {
  EXPECT_EQ(m_open(0), 0u);
  EXPECT_EQ(m_open(2), 0u);
  const uint32_t handle = m_open(1);
  ASSERT_NE(handle, 0u);
  EXPECT_EQ(m_open(1), handle);
  EXPECT_EQ(Read(handle), (Reading{Done, 0, 0, TiltSource::None}));
  EXPECT_EQ(m_close(handle), 1u);
}

// The tilts agree with the arcsine of an axis over the length of gravity, x for portrait and -y
// for landscape. For 600, -800, 0 the length is 1000: the arcsine of 0.6 is 36.87 degrees, or 369,
// and that of 0.8 is 53.13 degrees, or 531.
TEST_F(SensorLibraryTest, ReadsTheDevicesAccelerometerUprightAndTurned) {
  const struct {
    const char* pose;
    int x, y, z;  // raw readings of the chip, gravity pointing down
    int16_t portrait;
    int16_t landscape;
  } cases[] = {
      {"upright, level", 0, -1000, 0, 0, 900},
      {"upright, right side down", 600, -800, 0, 369, 531},
      {"upright, left side down", -600, -800, 0, -369, 531},
      {"flat, right side down 10 degrees", 174, 0, -985, 100, 0},
      {"turned, level", -1000, 0, 0, -900, 0},
      {"turned, right side down", -800, -600, 0, -531, 369},
      {"turned, left side down", -800, 600, 0, -531, -369},
  };
  for (const auto& c : cases) {
    m_sysfs.AddDevice(0, Accelerometer(c.x, c.y, c.z));
    const uint32_t handle = m_open(1);
    EXPECT_EQ(Read(handle), (Reading{Done, c.portrait, c.landscape, TiltSource::Accelerometer})) << c.pose;
    m_close(handle);
  }
}

// The stick's tilt is proportional and the same in both orientations: full travel, 32767, gives
// 333, and half of it, 16384, gives 167. The handle stays valid throughout while the source
// changes under it.
TEST_F(SensorLibraryTest, AGamepadPluggedInOrPulledOutChangesTheSource) {
  const uint32_t handle = m_open(1);
  EXPECT_EQ(Read(handle).source, TiltSource::None);

  auto gamepad = std::make_unique<VirtualGamepad>();
  gamepad->Move(SDL_CONTROLLER_AXIS_LEFTX, 16384);
  SdlHost::Pump();
  EXPECT_EQ(Read(handle), (Reading{Done, 167, 167, TiltSource::GamepadStick}));
  gamepad->Move(SDL_CONTROLLER_AXIS_LEFTX, -9831);
  SdlHost::Pump();
  EXPECT_EQ(Read(handle), (Reading{Done, -100, -100, TiltSource::GamepadStick}));

  gamepad->PullOut();
  SdlHost::Pump();
  EXPECT_EQ(Read(handle), (Reading{Done, 0, 0, TiltSource::None}));

  // And plugged in again.
  gamepad = std::make_unique<VirtualGamepad>();
  gamepad->Move(SDL_CONTROLLER_AXIS_LEFTX, 32767);
  SdlHost::Pump();
  EXPECT_EQ(Read(handle), (Reading{Done, 333, 333, TiltSource::GamepadStick}));
  m_close(handle);
}

TEST_F(SensorLibraryTest, TheDevicesAccelerometerComesBeforeAGamepadsStick) {
  m_sysfs.AddDevice(0, Accelerometer(600, -800, 0));
  VirtualGamepad gamepad;
  gamepad.Move(SDL_CONTROLLER_AXIS_LEFTX, -32767);
  SdlHost::Pump();
  const uint32_t handle = m_open(1);
  // Gives the opened library the chance to notice the gamepad, whose stick at full left would read
  // -333 if it were chosen.
  SdlHost::Pump();
  EXPECT_EQ(Read(handle), (Reading{Done, 369, 531, TiltSource::Accelerometer}));
  m_close(handle);
}

// What inotify saw opened under a folder since the last look.
class OpenWatch {
 public:
  // Non-blocking, so that the loop in Seen ends when no event is waiting instead of hanging the
  // test.
  explicit OpenWatch(const fs::path& folder) : m_fd(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
    inotify_add_watch(m_fd, folder.c_str(), IN_OPEN | IN_ACCESS);
  }
  ~OpenWatch() { close(m_fd); }
  int Seen() const {
    alignas(inotify_event) char buffer[4096];
    int seen = 0;
    for (ssize_t got; (got = read(m_fd, buffer, sizeof buffer)) > 0;) {
      // Events vary in length: each header is followed by len bytes of file name, so the next one
      // starts after both.
      for (char* at = buffer; at < buffer + got;
           at += sizeof(inotify_event) + reinterpret_cast<inotify_event*>(at)->len) {
        ++seen;
      }
    }
    return seen;
  }

 private:
  int m_fd;
};

TEST_F(SensorLibraryTest, NothingIsReadAfterClose) {
  const fs::path device = m_sysfs.AddDevice(0, Accelerometer(600, -800, 0));
  VirtualGamepad gamepad;
  const OpenWatch watch(device);
  const uint32_t handle = m_open(1);
  EXPECT_EQ(Read(handle).source, TiltSource::Accelerometer);
  EXPECT_EQ(m_close(handle), 1u);
  // Shows that the watch does notice reads, and uses up the events so far, so that the zero at the
  // end covers only the time after the close.
  EXPECT_GT(watch.Seen(), 0);

  gamepad.Move(SDL_CONTROLLER_AXIS_LEFTX, 32767);
  SdlHost::Pump();
  // A closed handle gives result 0, yet the record is still filled with zeros, not left as it was.
  EXPECT_EQ(Read(handle), (Reading{0, 0, 0, TiltSource::None}));
  EXPECT_EQ(m_close(handle), 0u);
  EXPECT_EQ(watch.Seen(), 0);
}

// The old handle must neither read through the new opening nor close it: the last close still
// succeeds.
TEST_F(SensorLibraryTest, AHandleFromAnEarlierOpeningReadsNothing) {
  m_sysfs.AddDevice(0, Accelerometer(600, -800, 0));
  const uint32_t first = m_open(1);
  m_close(first);
  const uint32_t second = m_open(1);
  EXPECT_NE(second, first);
  EXPECT_EQ(Read(first), (Reading{0, 0, 0, TiltSource::None}));
  EXPECT_EQ(Read(second).source, TiltSource::Accelerometer);
  EXPECT_EQ(m_close(first), 0u);
  EXPECT_EQ(m_close(second), 1u);
}

TEST_F(SensorLibraryTest, ARelativeSysfsRootIsNotUsed) {
  m_sysfs.AddDevice(0, Accelerometer(600, -800, 0));
  // Names the same folder as before, only relative to the working directory, so the form of the
  // path alone makes the accelerometer go unseen.
  const EnvironmentVariable relative(SysfsRootVariable, fs::relative(m_sysfs.Root()).string());
  const uint32_t handle = m_open(1);
  EXPECT_EQ(Read(handle), (Reading{Done, 0, 0, TiltSource::None}));
  m_close(handle);
}

// The controller subsystem runs while the sensor is open, and the set of running subsystems is the
// same again after the close.
TEST_F(SensorLibraryTest, LeavesTheHostsSdlAsItWas) {
  const uint32_t before = SdlHost::Running();
  const uint32_t handle = m_open(1);
  EXPECT_TRUE(SDL_WasInit(SDL_INIT_GAMECONTROLLER));
  m_close(handle);
  EXPECT_EQ(SdlHost::Running(), before);
}

}  // namespace

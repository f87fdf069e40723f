// Finding the device's accelerometer under a sysfs tree and reading gravity from it: scales,
// offsets and the mount matrix; which device is chosen; and what odd contents lead to.
#include "device-libs/sensor/iio_accelerometer.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <string>

#include "case_name.h"
#include "fake_sysfs.h"

namespace fs = std::filesystem;

namespace {

// Returns nothing because ASSERT_TRUE can only be used in such a function. A failed assertion
// leaves this function alone: it keeps the empty optional from being dereferenced, and the calling
// test runs on.
void ExpectNear(const std::optional<Vector3>& actual, const Vector3& expected) {
  ASSERT_TRUE(actual);
  EXPECT_NEAR(actual->x, expected.x, 1e-9);
  EXPECT_NEAR(actual->y, expected.y, 1e-9);
  EXPECT_NEAR(actual->z, expected.z, 1e-9);
}

struct ScalingCase {
  std::string name;
  Attributes attributes;
  Vector3 gravity;
};

class IioScalingTest : public testing::TestWithParam<ScalingCase> {};

// Finding comes first and is asserted, because the reading is taken through the found
// accelerometer.
TEST_P(IioScalingTest, TurnsRawReadingsIntoGravityInTheDevicesFrame) {
  FakeSysfs sysfs;
  sysfs.AddDevice(0, GetParam().attributes);
  const std::optional<IioAccelerometer> accelerometer = IioAccelerometer::Find(sysfs.Root());
  ASSERT_TRUE(accelerometer);
  ExpectNear(accelerometer->ReadGravity(), GetParam().gravity);
}

// Works on its own copy, so shared sets such as Raw123 stay as they are. A name that is already
// there gets the new contents: With(Raw123, {{"in_accel_x_raw", "abc\n"}}) replaces the 1 of x and
// keeps y and z.
Attributes With(Attributes attributes, const Attributes& more) {
  for (const auto& [name, contents] : more) attributes[name] = contents;
  return attributes;
}

// Three different magnitudes, one of them negative, so that swapped axes or a lost sign change the
// result.
const Attributes Raw123 = {{"in_accel_x_raw", "1\n"}, {"in_accel_y_raw", "-2\n"}, {"in_accel_z_raw", "3\n"}};

// An axis's own scale or offset replaces the shared one for that axis only: y becomes -2 * 2 = -4
// while x stays 1 * 0.5. The offset is added before scaling: x is (1 + 10) * 0.5 = 5.5, where
// scaling first would give 10.5. Each row of the mount matrix yields one device axis: the row 0,
// 1, 0 picks the chip's y, -2, as the device's x. A missing z counts as 0.
INSTANTIATE_TEST_SUITE_P(
    Attributes, IioScalingTest,
    testing::Values(
        ScalingCase{"NoScaleAtAll", Raw123, {1, -2, 3}},
        ScalingCase{"SharedScale", With(Raw123, {{"in_accel_scale", "0.5\n"}}), {0.5, -1, 1.5}},
        ScalingCase{"AxisScalesBeforeTheSharedOne",
                    With(Raw123, {{"in_accel_scale", "0.5\n"}, {"in_accel_y_scale", "2\n"}}),
                    {0.5, -4, 1.5}},
        ScalingCase{
            "SharedOffset", With(Raw123, {{"in_accel_offset", "10\n"}, {"in_accel_scale", "0.5"}}), {5.5, 4, 6.5}},
        ScalingCase{
            "AxisOffset", With(Raw123, {{"in_accel_offset", "10\n"}, {"in_accel_z_offset", "-3\n"}}), {11, 8, 0}},
        ScalingCase{"NoZ", {{"in_accel_x_raw", "4"}, {"in_accel_y_raw", "5"}}, {4, 5, 0}},
        // The chip lies turned in the device: the device's x is the chip's y, its y the chip's -x.
        ScalingCase{
            "MountMatrix", With(Raw123, {{"in_accel_mount_matrix", "0, 1, 0; -1, 0, 0; 0, 0, 1\n"}}), {-2, -1, 3}},
        ScalingCase{"OlderMountMatrixName", With(Raw123, {{"mount_matrix", "-1,0,0;0,-1,0;0,0,1"}}), {-1, 2, 3}},
        ScalingCase{"MountMatrixAfterScale",
                    With(Raw123, {{"in_accel_scale", "2"}, {"in_accel_mount_matrix", "0.5, 0, 0; 0, 1, 0; 0, 0, 0"}}),
                    {1, -4, 0}}),
    CaseName());

struct OddCase {
  std::string name;
  Attributes attributes;
};

class IioOddContentsTest : public testing::TestWithParam<OddCase> {};

// The refusal is expected from Find itself, so a caller never gets an accelerometer whose
// attributes were unusable from the start.
TEST_P(IioOddContentsTest, LeaveTheDeviceUnused) {
  FakeSysfs sysfs;
  sysfs.AddDevice(0, GetParam().attributes);
  EXPECT_FALSE(IioAccelerometer::Find(sysfs.Root()));
}

// The cases built on Raw123 spoil one attribute of a set that is otherwise usable, so that
// attribute alone causes the refusal. The matrix with a short row still holds nine numbers, 2 + 3
// + 4, so a count of the numbers alone would let it pass. The text nan is one that common number
// parsers accept, yet it is no scale. A missing y is refused, unlike the missing z above.
INSTANTIATE_TEST_SUITE_P(
    Contents, IioOddContentsTest,
    testing::Values(OddCase{"RawNotANumber", With(Raw123, {{"in_accel_x_raw", "abc\n"}})},
                    OddCase{"RawEmpty", With(Raw123, {{"in_accel_y_raw", ""}})},
                    OddCase{"RawTooLong", With(Raw123, {{"in_accel_z_raw", std::string(100, '1')}})},
                    OddCase{"ScaleZero", With(Raw123, {{"in_accel_scale", "0\n"}})},
                    OddCase{"ScaleNegative", With(Raw123, {{"in_accel_x_scale", "-0.01\n"}})},
                    OddCase{"ScaleNotANumber", With(Raw123, {{"in_accel_scale", "nan\n"}})},
                    OddCase{"OffsetNotANumber", With(Raw123, {{"in_accel_offset", "low\n"}})},
                    OddCase{"MountMatrixTooSmall", With(Raw123, {{"in_accel_mount_matrix", "1, 0; 0, 1\n"}})},
                    OddCase{"MountMatrixTooLarge",
                            With(Raw123, {{"in_accel_mount_matrix", "1,0,0;0,1,0;0,0,1;0,0,0"}})},
                    OddCase{"MountMatrixRowTooShort", With(Raw123, {{"in_accel_mount_matrix", "1,0;0,1,0;0,0,1,0"}})},
                    OddCase{"MountMatrixNotNumbers", With(Raw123, {{"in_accel_mount_matrix", "a,b,c;d,e,f;g,h,i"}})},
                    OddCase{"NoY", {{"in_accel_x_raw", "1"}, {"in_accel_z_raw", "1"}}},
                    OddCase{"NotAnAccelerometer", {{"in_illuminance_raw", "300"}}}),
    CaseName());

// Both an existing folder without the tree and a path that does not exist give an empty result,
// not an exception.
TEST(IioFindTest, FindsNothingWhereThereIsNoIioTree) {
  const TempFolder empty(SCRATCH_PARENT);
  EXPECT_FALSE(IioAccelerometer::Find(empty.Path()));
  EXPECT_FALSE(IioAccelerometer::Find(empty.Path() / "missing"));
}

// Device 0 has no accelerometer readings and device 1 has a negative scale, so both are passed
// over. Between the other two the numbers are compared as numbers: as text, iio:device10 would
// sort before iio:device2.
TEST(IioFindTest, TakesTheLowestNumberedAccelerometer) {
  FakeSysfs sysfs;
  sysfs.AddDevice(0, {{"in_illuminance_raw", "300"}});
  sysfs.AddDevice(10, Accelerometer(1, 1, 1));
  sysfs.AddDevice(2, Accelerometer(2, 2, 2));
  sysfs.AddDevice(1, With(Accelerometer(3, 3, 3), {{"in_accel_scale", "-1"}}));
  const std::optional<IioAccelerometer> accelerometer = IioAccelerometer::Find(sysfs.Root());
  ASSERT_TRUE(accelerometer);
  EXPECT_EQ(accelerometer->Folder(), sysfs.DeviceFolder(2));
}

// The display's accelerometer wins although device 0 has the lower number. The place may be given
// by a label file or by a location file.
TEST(IioFindTest, PrefersTheDisplayOverTheBase) {
  FakeSysfs sysfs;
  sysfs.AddDevice(0, With(Accelerometer(1, 1, 1), {{"label", "accel-base\n"}}));
  sysfs.AddDevice(1, With(Accelerometer(2, 2, 2), {{"label", "accel-display\n"}}));
  sysfs.AddDevice(2, With(Accelerometer(3, 3, 3), {{"location", "base\n"}}));
  std::optional<IioAccelerometer> accelerometer = IioAccelerometer::Find(sysfs.Root());
  ASSERT_TRUE(accelerometer);
  EXPECT_EQ(accelerometer->Folder(), sysfs.DeviceFolder(1));

  // With only the two in the base left, one of them is still used, and the lower number decides
  // again.
  fs::remove_all(sysfs.DeviceFolder(1));
  accelerometer = IioAccelerometer::Find(sysfs.Root());
  ASSERT_TRUE(accelerometer);
  EXPECT_EQ(accelerometer->Folder(), sysfs.DeviceFolder(0));
}

TEST(IioFindTest, IgnoresFoldersThatAreNoIioDevice) {
  FakeSysfs sysfs;
  // Names that come close to iio:device and a number: no number, a letter, a minus sign, a
  // trailing letter, another prefix.
  for (const char* name : {"iio:device", "iio:deviceX", "iio:device-1", "iio:device1a", "trigger0"}) {
    const fs::path folder = sysfs.Root() / "bus/iio/devices" / name;
    fs::create_directories(folder);
    // Each folder gets the files of a working accelerometer, so only its name can be the reason
    // for passing it over.
    for (const auto& [file, contents] : Accelerometer(1, 1, 1)) std::ofstream(folder / file) << contents;
  }
  EXPECT_FALSE(IioAccelerometer::Find(sysfs.Root()));
}

// One accelerometer object is kept throughout, so each ReadGravity has to go back to the files: at
// a scale of 0.01 the raw 500 written later gives 5. Contents that turn bad and files that vanish
// after Find give an empty result.
TEST(IioReadTest, FollowsTheReadingsAndFailsWhenTheyGo) {
  FakeSysfs sysfs;
  sysfs.AddDevice(0, Accelerometer(0, -1000, 0, "0.01"));
  const std::optional<IioAccelerometer> accelerometer = IioAccelerometer::Find(sysfs.Root());
  ASSERT_TRUE(accelerometer);
  ExpectNear(accelerometer->ReadGravity(), {0, -10, 0});
  sysfs.Write(0, "in_accel_x_raw", "500\n");
  ExpectNear(accelerometer->ReadGravity(), {5, -10, 0});
  sysfs.Write(0, "in_accel_x_raw", "garbage\n");
  EXPECT_FALSE(accelerometer->ReadGravity());
  fs::remove_all(sysfs.DeviceFolder(0));
  EXPECT_FALSE(accelerometer->ReadGravity());
}

}  // namespace

// The tilt readings: 100 for each 10 degrees or 30% of stick travel, positive with the right side
// down or the stick to the right, for the device upright and turned a quarter; and which source
// wins.
#include "device-libs/sensor/tilt.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "case_name.h"

namespace {

constexpr double G = 9.80665;

double Sin(double degrees) { return std::sin(degrees * std::numbers::pi / 180.0); }
double Cos(double degrees) { return std::cos(degrees * std::numbers::pi / 180.0); }

// Both readings are expected from one vector: portrait follows gravity along x, landscape follows
// gravity along negative y.
struct GravityCase {
  std::string name;
  Vector3 gravity;  // in the device's frame, pointing down
  int16_t portrait;
  int16_t landscape;
};

class DeviceGravityTest : public testing::TestWithParam<GravityCase> {};

TEST_P(DeviceGravityTest, GivesBothReadings) {
  const std::optional<Tilt> tilt = TiltFromDeviceGravity(GetParam().gravity);
  // Stops the test here when there is no tilt, since the next line dereferences it.
  ASSERT_TRUE(tilt);
  EXPECT_EQ(*tilt, (Tilt{TiltSource::Accelerometer, GetParam().portrait, GetParam().landscape}));
}

// The expected values are ten times an angle in degrees: portrait is asin(x / length) and
// landscape is asin(-y / length), rounded. Leaning back 45 degrees with the right side 20 down, x
// / length is sin 20, which gives 200, and -y / length is cos 20 * cos 45 = 0.664, whose arcsine
// is 41.6 degrees, which gives 416.
INSTANTIATE_TEST_SUITE_P(
    Poses, DeviceGravityTest,
    testing::Values(GravityCase{"UprightLevel", {0, -G, 0}, 0, 900},
                    GravityCase{"UprightRightSideDownTen", {G * Sin(10), -G* Cos(10), 0}, 100, 800},
                    GravityCase{"UprightLeftSideDownTwentyFive", {-G * Sin(25), -G* Cos(25), 0}, -250, 650},
                    // Leaning back 45 degrees, as a phone is held, changes nothing in how far the right side is down.
                    GravityCase{"LeaningBackRightSideDownTwenty",
                                {G * Sin(20), -G* Cos(20) * Cos(45), -G* Cos(20) * Sin(45)},
                                200,
                                416},
                    GravityCase{"FlatOnItsBackRightSideDownTen", {G * Sin(10), 0, -G* Cos(10)}, 100, 0},
                    GravityCase{"FlatOnItsBackLevel", {0, 0, -G}, 0, 0},
                    // Turned a quarter, top to the left: the screen's right is the device's bottom.
                    GravityCase{"TurnedLevel", {-G, 0, 0}, -900, 0},
                    GravityCase{"TurnedRightSideDownTen", {-G * Cos(10), -G* Sin(10), 0}, -800, 100},
                    GravityCase{"TurnedLeftSideDownThirty", {-G * Cos(30), G* Sin(30), 0}, -600, -300},
                    // Only the direction counts, not the unit the device measures in.
                    GravityCase{"InUnitsOfG", {Sin(10), -Cos(10), 0}, 100, 800}),
    CaseName());

struct MotionCase {
  std::string name;
  Vector3 acceleration;  // as SDL reports a gamepad's: the floor pushing up
  // Opposite in sign to the device's gravity vector: with the right side down, x is negative here
  // and positive there.
  int16_t roll;
};

class GamepadMotionTest : public testing::TestWithParam<MotionCase> {};

// A gamepad has one roll, so the same number is expected in both fields of the Tilt.
TEST_P(GamepadMotionTest, GivesItsRollInBothReadings) {
  const std::optional<Tilt> tilt = TiltFromGamepadMotion(GetParam().acceleration);
  ASSERT_TRUE(tilt);
  EXPECT_EQ(*tilt, (Tilt{TiltSource::GamepadMotion, GetParam().roll, GetParam().roll}));
}

// The roll is ten times asin(-x / length) in degrees. Tipping towards the player moves force
// between y and z and leaves x / length at -sin 20, so the result stays 200. Turning the gamepad
// upside down flips y alone, and the sign of the roll must not follow it.
INSTANTIATE_TEST_SUITE_P(Poses, GamepadMotionTest,
                         testing::Values(MotionCase{"Level", {0, G, 0}, 0},
                                         MotionCase{"RightSideDownTen", {-G * Sin(10), G* Cos(10), 0}, 100},
                                         MotionCase{"LeftSideDownFortyFive", {G * Sin(45), G* Cos(45), 0}, -450},
                                         MotionCase{"TippedTowardsThePlayerRightSideDownTwenty",
                                                    {-G * Sin(20), G* Cos(20) * Cos(30), G* Cos(20) * Sin(30)},
                                                    200},
                                         MotionCase{"UpsideDownRightSideDownTen", {-G * Sin(10), -G* Cos(10), 0}, 100}),
                         CaseName());

// A zero vector has no direction to take an angle from, and a NaN component makes the length NaN.
// Both must come back empty rather than as a level reading of 0.
TEST(NoForceTest, GivesNoTilt) {
  EXPECT_FALSE(TiltFromDeviceGravity({0, 0, 0}));
  EXPECT_FALSE(TiltFromGamepadMotion({0, 0, 0}));
  EXPECT_FALSE(TiltFromDeviceGravity({NAN, 0, 0}));
}

// The reading is x / 32767 / 0.3 * 100, rounded to nearest: 3000 gives 30.5 and so 31, and 9830
// gives 99.999 and so 100, where truncation would give 30 and 99. At -32768, one step beyond the
// positive range, the result is still -333.
TEST(StickTest, ThirtyPercentOfTravelIsOneHundred) {
  const struct {
    int16_t x;
    int16_t reading;
  } cases[] = {{0, 0},       {3000, 31},   {9830, 100},  {9831, 100},    {-9831, -100},
               {16384, 167}, {19661, 200}, {32767, 333}, {-32767, -333}, {-32768, -333}};
  for (const auto& c : cases) {
    EXPECT_EQ(TiltFromStick(c.x), (Tilt{TiltSource::GamepadStick, c.reading, c.reading})) << "x " << c.x;
  }
}

// The three inputs stand in order of preference: gamepad motion, then the device's gravity, then
// the stick. An empty optional means that the source is absent.
struct ChoiceCase {
  std::string name;
  std::optional<Vector3> gamepadAcceleration;
  std::optional<Vector3> deviceGravity;
  std::optional<int16_t> stickX;
  TiltSource source;
};

class ChooseTiltTest : public testing::TestWithParam<ChoiceCase> {};

// Compares the source alone; the readings for each source are covered by the tests above.
TEST_P(ChooseTiltTest, TakesTheBestSourcePresent) {
  const ChoiceCase& c = GetParam();
  EXPECT_EQ(ChooseTilt(c.gamepadAcceleration, c.deviceGravity, c.stickX).source, c.source);
}

// Serves as gamepad acceleration and as device gravity alike. As gravity it points out of the top
// of the device, which does not matter where only the source is compared.
const Vector3 Level{0, G, 0};
const Vector3 Still{0, 0, 0};

// A zero vector is present but yields no tilt, so the choice must move on to the next source
// instead of stopping at the first optional that holds a value. In "GamepadMotionNotYetReported"
// that leads to the accelerometer, and in "NoForceAnywhere" on to the stick.
INSTANTIATE_TEST_SUITE_P(
    Sources, ChooseTiltTest,
    testing::Values(ChoiceCase{"All", Level, Level, 100, TiltSource::GamepadMotion},
                    ChoiceCase{"DeviceAndStick", std::nullopt, Level, 100, TiltSource::Accelerometer},
                    ChoiceCase{"StickOnly", std::nullopt, std::nullopt, 100, TiltSource::GamepadStick},
                    ChoiceCase{"GamepadMotionNotYetReported", Still, Level, 100, TiltSource::Accelerometer},
                    ChoiceCase{"NoForceAnywhere", Still, Still, 100, TiltSource::GamepadStick},
                    ChoiceCase{"Nothing", std::nullopt, std::nullopt, std::nullopt, TiltSource::None}),
    CaseName());

TEST(ChooseTiltTest, WithNothingBothReadingsAreZero) {
  EXPECT_EQ(ChooseTilt(std::nullopt, Still, std::nullopt), (Tilt{TiltSource::None, 0, 0}));
}

}  // namespace

// Which SDL events make wheel steps, and how many, and the message parameter of one step.
#include "device-libs/nav/navigation_input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "case_name.h"
#include "device-libs/nav/wheel_message.h"
#include "device-libs/nav/wheel_steps.h"
#include "tests/support/stick_position.h"
#include "wheel_event.h"

namespace {

// The state is derived from the type, so the two cannot contradict each other. Fields not set here
// stay zero.
SDL_Event Button(uint32_t type, SDL_JoystickID gamepad, SDL_GameControllerButton button) {
  SDL_Event event{};
  event.type = type;
  event.cbutton.which = gamepad;
  event.cbutton.button = static_cast<uint8_t>(button);
  event.cbutton.state = type == SDL_CONTROLLERBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
  return event;
}

// Carries one axis only, as SDL reports it, so the receiver has to remember the other axis itself.
SDL_Event Axis(SDL_JoystickID gamepad, SDL_GameControllerAxis axis, int16_t value) {
  SDL_Event event{};
  event.type = SDL_CONTROLLERAXISMOTION;
  event.caxis.which = gamepad;
  event.caxis.axis = static_cast<uint8_t>(axis);
  event.caxis.value = value;
  return event;
}

struct EventCase {
  std::string name;
  SDL_Event event;
  int steps;
};

class SingleEventTest : public testing::TestWithParam<EventCase> {};

// Each case gets a fresh input, so no earlier event can affect the count. The gamepad with id 3
// was not announced to it before either.
TEST_P(SingleEventTest, MakesItsSteps) {
  NavigationInput input;
  EXPECT_EQ(input.StepsOf(GetParam().event), GetParam().steps);
}

// Positive steps are clockwise. The flipped cases show the sign reversed: y = -1 gives +1 and y =
// 2 gives -2. The left stick yields nothing even at full travel.
INSTANTIATE_TEST_SUITE_P(
    Events, SingleEventTest,
    testing::Values(
        EventCase{"WheelAway", WheelEvent(0, 1), +1}, EventCase{"WheelTowards", WheelEvent(0, -1), -1},
        EventCase{"ThreeNotchesAway", WheelEvent(0, 3), +3},
        EventCase{"NaturalScrollingAway", WheelEvent(0, -1, SDL_MOUSEWHEEL_FLIPPED), +1},
        EventCase{"NaturalScrollingTowards", WheelEvent(0, 2, SDL_MOUSEWHEEL_FLIPPED), -2},
        EventCase{"SidewaysWheel", WheelEvent(1, 0), 0},
        EventCase{"RightShoulder", Button(SDL_CONTROLLERBUTTONDOWN, 3, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER), +2},
        EventCase{"LeftShoulder", Button(SDL_CONTROLLERBUTTONDOWN, 3, SDL_CONTROLLER_BUTTON_LEFTSHOULDER), -2},
        EventCase{"RightShoulderReleased", Button(SDL_CONTROLLERBUTTONUP, 3, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER), 0},
        EventCase{"OtherButton", Button(SDL_CONTROLLERBUTTONDOWN, 3, SDL_CONTROLLER_BUTTON_A), 0},
        EventCase{"LeftStick", Axis(3, SDL_CONTROLLER_AXIS_LEFTX, 32767), 0}),
    CaseName());

// Only the sign matters: +3 gives the same parameter as +1, so the number of steps has to be
// expressed by the number of messages.
TEST(NavWheelWParamTest, CountOneWithTheDirectionInBitEight) {
  EXPECT_EQ(NavWheelWParam(+1), 0x001u);
  EXPECT_EQ(NavWheelWParam(+3), 0x001u);
  EXPECT_EQ(NavWheelWParam(-1), 0x101u);
  EXPECT_EQ(NavWheelWParam(-2), 0x101u);
}

// Moves a gamepad's right stick to an angle at nearly full travel, one axis event at a time as
// SDL reports it; the steps made.
int TurnRightStick(NavigationInput& input, SDL_JoystickID gamepad, double degrees) {
  const StickPosition stick = StickAt(degrees, 0.98);
  // Between the two events one coordinate is new and the other still old, so a step may fall on
  // either event and both results are added.
  return input.StepsOf(Axis(gamepad, SDL_CONTROLLER_AXIS_RIGHTX, stick.x)) +
         input.StepsOf(Axis(gamepad, SDL_CONTROLLER_AXIS_RIGHTY, stick.y));
}

// Goes in moves of 10 degrees in either direction and includes both ends.
int TurnRightStickThrough(NavigationInput& input, SDL_JoystickID gamepad, double from, double to) {
  int steps = 0;
  const double by = to > from ? 10 : -10;
  for (double degrees = from; by > 0 ? degrees <= to : degrees >= to; degrees += by) {
    steps += TurnRightStick(input, gamepad, degrees);
  }
  return steps;
}

TEST(RightStickTest, EachGamepadTurnsItsOwnDial) {
  NavigationInput input;
  // The turn to 50 degrees makes its step at 30 and leaves 20 degrees over, so gamepad 1 needs
  // only 10 more for its next step. A shared dial would lose that remainder when the other gamepad
  // turns the opposite way.
  EXPECT_EQ(TurnRightStickThrough(input, 1, 0, 50), 1);
  EXPECT_EQ(TurnRightStickThrough(input, 2, 0, -50), -1);
  // Gamepad 1 goes on from 50 degrees, not from where gamepad 2 left its stick.
  EXPECT_EQ(TurnRightStickThrough(input, 1, 50, 60), 1);
  EXPECT_EQ(TurnRightStickThrough(input, 2, -50, -60), -1);
}

}  // namespace

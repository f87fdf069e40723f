// libZEVAPI.so loaded into a host as the program loads it: the exact WM_NAVWHEEL messages posted
// for wheel notches, shoulder presses and turns of the right stick, and nothing once closed.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "device/zev.h"
#include "loaded_library.h"
#include "message_pump.h"
#include "platform/sdl/gamepads.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window.h"
#include "recording_window.h"
#include "sdl_host.h"
#include "wheel_event.h"

namespace {

// The member order matters: SDL starts before the library is loaded and, as members are destroyed
// in reverse, stops after it is unloaded. The destructor's body runs before that, so the windows
// go while the library is still loaded.
class NavLibraryTest : public testing::Test {
 protected:
  ~NavLibraryTest() override {
    DestroyWindow(m_window);
    DestroyWindow(m_otherWindow);
  }

  // The messages posted since the last look, as the window receives them.
  std::vector<ReceivedMessage> Delivered() {
    // Emptied before pumping, so that messages recorded by an earlier look are not counted again.
    ReceivedMessages().clear();
    PumpPostedMessages();
    return ReceivedMessages();
  }
  // Builds the expected messages, one for each wParam in order. Without a window they are meant
  // for m_window.
  std::vector<ReceivedMessage> Steps(std::vector<WPARAM> wParams, HWND window = nullptr) const {
    std::vector<ReceivedMessage> steps;
    for (WPARAM wParam : wParams) steps.push_back({window ? window : m_window, WM_NAVWHEEL, wParam, 0});
    return steps;
  }

  SdlHost m_host;
  HWND m_window = CreateWindowW(&RecordingWndProc);
  HWND m_otherWindow = CreateWindowW(&RecordingWndProc);
  LoadedLibrary m_library{NAV_LIBRARY};
  PFN_ZEVNavOpen m_open = m_library.Find<PFN_ZEVNavOpen>("ZEVNavOpen");
  PFN_ZEVNavSetMode m_setMode = m_library.Find<PFN_ZEVNavSetMode>("ZEVNavSetMode");
  PFN_ZEVNavClose m_close = m_library.Find<PFN_ZEVNavClose>("ZEVNavClose");
};

// The low byte is a count of one and bit eight is the direction, so several steps need several
// messages.
constexpr WPARAM Clockwise = 0x001;
constexpr WPARAM CounterClockwise = 0x101;

// Three notches must arrive as three messages, not as one with a larger count. A flipped wheel
// reverses the sign, so y = 1 then turns counter-clockwise, and sideways movement posts nothing.
TEST_F(NavLibraryTest, EachWheelNotchPostsOneStep) {
  ASSERT_EQ(m_open(m_window, 1), 1u);
  const struct {
    SDL_Event event;
    std::vector<WPARAM> steps;
  } cases[] = {
      {WheelEvent(0, 1), {Clockwise}},
      {WheelEvent(0, -1), {CounterClockwise}},
      {WheelEvent(0, 2), {Clockwise, Clockwise}},
      {WheelEvent(0, -3), {CounterClockwise, CounterClockwise, CounterClockwise}},
      {WheelEvent(0, 1, SDL_MOUSEWHEEL_FLIPPED), {CounterClockwise}},
      {WheelEvent(1, 0), {}},
  };
  for (const auto& c : cases) {
    // No pumping of SDL is needed here, because event watches are called while the event is being
    // pushed.
    SdlHost::Push(c.event);
    EXPECT_EQ(Delivered(), Steps(c.steps)) << "wheel x " << c.event.wheel.x << " y " << c.event.wheel.y;
  }
  EXPECT_EQ(m_close(1), 1u);
}

TEST_F(NavLibraryTest, EachShoulderPressOfAGamepadPluggedInWhileOpenPostsTwoStepsForAQuarterTurn) {
  ASSERT_EQ(m_open(m_window, 1), 1u);
  VirtualGamepad gamepad;
  // Lets SDL report the new gamepad before the first press, as the library was opened when there
  // was none.
  SdlHost::Pump();
  const struct {
    SDL_GameControllerButton button;
    bool press;
    std::vector<WPARAM> steps;
  } cases[] = {
      {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, true, {Clockwise, Clockwise}},
      {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, false, {}},
      {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, true, {CounterClockwise, CounterClockwise}},
      {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, false, {}},
      {SDL_CONTROLLER_BUTTON_A, true, {}},
  };
  // The order of the cases matters: each shoulder is released after its press, and the release
  // must add nothing.
  for (const auto& c : cases) {
    c.press ? gamepad.Press(c.button) : gamepad.Release(c.button);
    SdlHost::Pump();
    EXPECT_EQ(Delivered(), Steps(c.steps)) << "button " << c.button << (c.press ? " pressed" : " released");
  }
  m_close(1);
}

// The program reads the same gamepads for their other buttons: what it takes of SDL's events.
std::vector<uint32_t> ProgramKeysDown(Gamepads& program) {
  SDL_PumpEvents();
  std::vector<uint32_t> keys;
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    NativeEvent key;
    // Events about gamepads coming and going are used up here and are not tried as buttons.
    if (program.OpenOrClose(event)) continue;
    if (program.TranslateButton(event, 0, key) && key.kind == NativeEvent::Kind::KeyDown) keys.push_back(key.key);
  }
  return keys;
}

TEST_F(NavLibraryTest, TheProgramAndTheLibraryEachHoldTheGamepadOpenAndAShoulderPressTurnsOnce) {
  VirtualGamepad gamepad;
  // Held by pointer so that the program's side can be destroyed and made again while the library
  // stays open.
  auto program = std::make_unique<Gamepads>();
  ASSERT_EQ(m_open(m_window, 1), 1u);
  // Takes the waiting events first, so that the program has the gamepad open before the shoulder
  // is pressed. Otherwise the missing key would prove nothing.
  ProgramKeysDown(*program);
  gamepad.Press(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER);
  EXPECT_EQ(ProgramKeysDown(*program), std::vector<uint32_t>{}) << "a shoulder is no key to the program";
  EXPECT_EQ(Delivered(), Steps({Clockwise, Clockwise})) << "one press, one quarter turn, and no more";
  gamepad.Release(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER);
  ProgramKeysDown(*program);
  // The program lets go of its gamepads (its window closes): the library's stays open.
  program.reset();
  // SDL counts how often a controller is opened, so the program's closing must not take it away
  // from the library.
  gamepad.Press(SDL_CONTROLLER_BUTTON_LEFTSHOULDER);
  SdlHost::Pump();
  EXPECT_EQ(Delivered(), Steps({CounterClockwise, CounterClockwise}));
  // And the other way round: the library closed, the program still has the gamepad.
  program = std::make_unique<Gamepads>();
  ProgramKeysDown(*program);
  EXPECT_EQ(m_close(1), 1u);
  gamepad.Press(SDL_CONTROLLER_BUTTON_A);
  // Button A reaches the program as VK_RETURN, which shows that its gamepad outlived the library's
  // close.
  EXPECT_EQ(ProgramKeysDown(*program), std::vector<uint32_t>{VK_RETURN});
  EXPECT_EQ(Delivered(), Steps({}));
}

TEST_F(NavLibraryTest, TheRightStickOfAGamepadPluggedInBeforeTurnsOneStepPerThirtyDegrees) {
  VirtualGamepad gamepad;
  ASSERT_EQ(m_open(m_window, 1), 1u);
  // Turns the stick near full travel in moves of 8 degrees; what is posted on the way.
  const auto turn = [&](double from, double to) {
    std::vector<ReceivedMessage> delivered;
    // Runs in either direction and includes both ends: from 0 to 368 it makes 47 moves. Messages
    // are collected after each move, because Delivered forgets the earlier ones.
    for (double degrees = from; from < to ? degrees <= to : degrees >= to; degrees += from < to ? 8 : -8) {
      gamepad.TurnRightStick(degrees, 0.95);
      SdlHost::Pump();
      for (const ReceivedMessage& message : Delivered()) delivered.push_back(message);
    }
    return delivered;
  };
  // The turn goes a little past 360 degrees so that the twelfth step is surely complete: 368 / 30
  // is just over 12. The way back covers 96 degrees, just over three steps.
  EXPECT_EQ(turn(0, 368), Steps(std::vector<WPARAM>(12, Clockwise)));
  EXPECT_EQ(turn(360, 264), Steps(std::vector<WPARAM>(3, CounterClockwise)));
  m_close(1);
}

TEST_F(NavLibraryTest, NothingIsPostedAfterClose) {
  VirtualGamepad gamepad;
  ASSERT_EQ(m_open(m_window, 1), 1u);
  EXPECT_EQ(m_close(1), 1u);
  SdlHost::Push(WheelEvent(0, 1));
  gamepad.Press(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER);
  // The first position would only take hold of the dial. The move to 90 degrees is the one that
  // would make three steps if the library were still listening.
  gamepad.TurnRightStick(0, 1.0);
  SdlHost::Pump();
  gamepad.TurnRightStick(90, 1.0);
  SdlHost::Pump();
  EXPECT_EQ(Delivered(), Steps({}));
  // A second close finds nothing open and reports 0.
  EXPECT_EQ(m_close(1), 0u);
}

// SDL calls its event watches during the push, so one left behind would send it into code that may
// no longer be mapped.
TEST_F(NavLibraryTest, UnloadedWithoutCloseItLeavesNoWatchBehind) {
  ASSERT_EQ(m_open(m_window, 1), 1u);
  m_library.Unload();
  SdlHost::Push(WheelEvent(0, 1));
  EXPECT_EQ(Delivered(), Steps({}));
}

// The modes on either side of 1 and a null window are refused. A refused opening leaves nothing
// open, hence no message and a close that returns 0.
TEST_F(NavLibraryTest, OpensOnlyModeOneOnAWindow) {
  EXPECT_EQ(m_open(m_window, 0), 0u);
  EXPECT_EQ(m_open(m_window, 2), 0u);
  EXPECT_EQ(m_open(nullptr, 1), 0u);
  SdlHost::Push(WheelEvent(0, 1));
  EXPECT_EQ(Delivered(), Steps({}));
  EXPECT_EQ(m_close(1), 0u);
}

// The second opening succeeds without a close in between and replaces the first. Both windows
// record into the same list, so the comparison also shows that the first window got nothing.
TEST_F(NavLibraryTest, OpenedAgainItPostsToTheNewWindow) {
  ASSERT_EQ(m_open(m_window, 1), 1u);
  ASSERT_EQ(m_open(m_otherWindow, 1), 1u);
  SdlHost::Push(WheelEvent(0, -1));
  EXPECT_EQ(Delivered(), Steps({CounterClockwise}, m_otherWindow));
  m_close(1);
}

// A mode is refused before opening, just outside the range of 4 to 5, and for a window other than
// the open one, even when the mode itself is valid.
TEST_F(NavLibraryTest, SetModeAcceptsFourAndFiveOnTheOpenWindow) {
  EXPECT_EQ(m_setMode(m_window, 4), 0u);
  ASSERT_EQ(m_open(m_window, 1), 1u);
  EXPECT_EQ(m_setMode(m_window, 4), 1u);
  EXPECT_EQ(m_setMode(m_window, 5), 1u);
  EXPECT_EQ(m_setMode(m_window, 3), 0u);
  EXPECT_EQ(m_setMode(m_window, 6), 0u);
  EXPECT_EQ(m_setMode(m_otherWindow, 4), 0u);
  // The modes change nothing of what is posted.
  SdlHost::Push(WheelEvent(0, 1));
  EXPECT_EQ(Delivered(), Steps({Clockwise}));
  m_close(1);
}

// The library starts SDL's game-controller subsystem for itself and stops only that: the host's
// own subsystems, a controller subsystem of its own among them, run on as before.
TEST_F(NavLibraryTest, LeavesTheHostsSdlAsItWas) {
  for (const bool hostControllers : {false, true}) {
    if (hostControllers) SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
    // Taken after the host's own start, so that the second round expects the controller subsystem
    // to be still running after the close. SDL counts the starts of a subsystem and stops it at
    // the last matching quit.
    const uint32_t before = SdlHost::Running();
    ASSERT_EQ(m_open(m_window, 1), 1u);
    EXPECT_TRUE(SDL_WasInit(SDL_INIT_GAMECONTROLLER));
    m_close(1);
    EXPECT_EQ(SdlHost::Running(), before) << (hostControllers ? "with" : "without") << " the host's controllers";
    // Balances the host's start above, so that nothing stays running after the test.
    if (hostControllers) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  }
}

}  // namespace

/*
 * Passes made-up SDL finger events through TouchInput and checks that one finger at a time acts as
 * the mouse, at its place in frame pixels. The touch object remembers which finger holds the
 * pointer, so the calls within a test build on each other: a finger down claims the pointer and
 * that finger's release frees it for the next. The last test covers the other half in
 * TranslateEvent, which has to drop the mouse events SDL derives from touches.
 */
#include "platform/sdl/touch_input.h"

#include <gtest/gtest.h>

#include "platform/sdl/event_translation.h"
#include "tests/platform/sdl/event_window.h"

namespace {

// SDL gives a finger's place as a fraction of the window, 0 to 1 in each direction, not in pixels.
SDL_Event Finger(uint32_t type, SDL_FingerID finger, float x, float y, uint32_t window = Window,
                 SDL_TouchID device = 1) {
  SDL_Event event{};
  event.type = type;
  event.tfinger.touchId = device;
  event.tfinger.fingerId = finger;
  event.tfinger.x = x;
  event.tfinger.y = y;
  event.tfinger.windowID = window;
  return event;
}

TEST(TouchInputTest, TheFirstFingerPressesMovesAndLiftsThePointerAtItsPlaceInFramePixels) {
  TouchInput touch;
  // A window of 480 x 640 desktop units on a display of 1.25 times the density: the frame is
  // drawn 1:1 into 600 x 800 pixels.
  const Scaling scaling = Scaling::For(480, 640, 600, 800);
  NativeEvent event;
  const struct {
    uint32_t type;
    float x, y;
    NativeEvent::Kind kind;
    int32_t frameX, frameY;
  } strokes[] = {
      {SDL_FINGERDOWN, 0.25f, 0.5f, NativeEvent::Kind::MouseDown, 150, 400},
      {SDL_FINGERMOTION, 0.5f, 0.75f, NativeEvent::Kind::MouseMove, 300, 600},
      {SDL_FINGERUP, 1.0f, 0.0f, NativeEvent::Kind::MouseUp, 600, 0},
  };
  // The fractions are scaled by the 600 x 800 frame: 0.25 and 0.5 give 150 and 400. The right
  // edge, 1.0, gives 600, one past the last column, so a caller must expect a position equal to
  // the frame's width.
  for (const auto& stroke : strokes) {
    ASSERT_TRUE(touch.Translate(Finger(stroke.type, 1, stroke.x, stroke.y), Window, scaling, event));
    EXPECT_EQ(event.kind, stroke.kind);
    EXPECT_EQ(event.x, stroke.frameX);
    EXPECT_EQ(event.y, stroke.frameY);
  }
}

TEST(TouchInputTest, OtherFingersAndOtherWindowsAreIgnoredUntilTheFirstFingerLifts) {
  TouchInput touch;
  const Scaling scaling = Scaling::For(480, 640, 480, 640);
  NativeEvent event;
  // A finger on another window is not only ignored but must not claim the pointer either, or the
  // next press would fail.
  EXPECT_FALSE(touch.Translate(Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f, Window + 1), Window, scaling, event));
  // Window id 0 is accepted as if it named this window.
  ASSERT_TRUE(touch.Translate(Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f, 0), Window, scaling, event));
  EXPECT_FALSE(touch.Translate(Finger(SDL_FINGERDOWN, 2, 0.1f, 0.1f), Window, scaling, event));
  EXPECT_FALSE(touch.Translate(Finger(SDL_FINGERMOTION, 2, 0.2f, 0.1f), Window, scaling, event));
  EXPECT_FALSE(touch.Translate(Finger(SDL_FINGERUP, 2, 0.2f, 0.1f), Window, scaling, event));
  ASSERT_TRUE(touch.Translate(Finger(SDL_FINGERUP, 1, 0.5f, 0.5f), Window, scaling, event));
  EXPECT_EQ(event.kind, NativeEvent::Kind::MouseUp);
  // Lifted, the next finger is the first again.
  ASSERT_TRUE(touch.Translate(Finger(SDL_FINGERDOWN, 2, 0.5f, 0.5f), Window, scaling, event));
  // Finger 1 no longer holds the pointer, so its motion is ignored although it held it before.
  EXPECT_FALSE(touch.Translate(Finger(SDL_FINGERMOTION, 1, 0.5f, 0.5f), Window, scaling, event));
}

// Two touchscreens number their fingers alike: the second device's finger 1 is another finger,
// which neither moves nor lifts the first device's stroke.
TEST(TouchInputTest, ASecondTouchDevicesFingerWithTheSameNumberIsAnotherFinger) {
  TouchInput touch;
  const Scaling scaling = Scaling::For(480, 640, 480, 640);
  NativeEvent event;
  constexpr SDL_TouchID First = 1, Second = 2;
  ASSERT_TRUE(touch.Translate(Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f, Window, First), Window, scaling, event));
  // A finger is told by its device and its number together; by the number alone, these three
  // events would disturb the stroke.
  EXPECT_FALSE(touch.Translate(Finger(SDL_FINGERDOWN, 1, 0.1f, 0.1f, Window, Second), Window, scaling, event));
  EXPECT_FALSE(touch.Translate(Finger(SDL_FINGERMOTION, 1, 0.2f, 0.1f, Window, Second), Window, scaling, event));
  EXPECT_FALSE(touch.Translate(Finger(SDL_FINGERUP, 1, 0.2f, 0.1f, Window, Second), Window, scaling, event));
  ASSERT_TRUE(touch.Translate(Finger(SDL_FINGERMOTION, 1, 0.25f, 0.5f, Window, First), Window, scaling, event));
  EXPECT_EQ(event.kind, NativeEvent::Kind::MouseMove);
  // 0.25 of 480 is 120; the second device's motion to 0.2 would have given 96.
  EXPECT_EQ(event.x, 120);
  ASSERT_TRUE(touch.Translate(Finger(SDL_FINGERUP, 1, 0.25f, 0.75f, Window, First), Window, scaling, event));
  EXPECT_EQ(event.kind, NativeEvent::Kind::MouseUp);
  EXPECT_EQ(event.y, 480);
  // Lifted, the second device's finger is the first now.
  ASSERT_TRUE(touch.Translate(Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f, Window, Second), Window, scaling, event));
  EXPECT_FALSE(touch.Translate(Finger(SDL_FINGERUP, 1, 0.5f, 0.5f, Window, First), Window, scaling, event));
}

TEST(TouchInputTest, TheMouseEventsSdlMakesOfATouchAreLeftOutSoThatATouchCountsOnce) {
  const Scaling scaling = Scaling::For(480, 640, 480, 640);
  SDL_Event mouse{};
  mouse.type = SDL_MOUSEBUTTONDOWN;
  mouse.button.button = SDL_BUTTON_LEFT;
  mouse.button.windowID = Window;
  // SDL puts this id on the mouse events it makes from touches. The same event with id 0 passes
  // below, so the id alone decides.
  mouse.button.which = SDL_TOUCH_MOUSEID;
  NativeEvent event;
  EXPECT_FALSE(TranslateEvent(mouse, Window, 0, scaling, event));
  mouse.button.which = 0;
  EXPECT_TRUE(TranslateEvent(mouse, Window, 0, scaling, event));
  // Motion carries its own device id field, so it is checked apart from the buttons.
  SDL_Event motion{};
  motion.type = SDL_MOUSEMOTION;
  motion.motion.windowID = Window;
  motion.motion.which = SDL_TOUCH_MOUSEID;
  EXPECT_FALSE(TranslateEvent(motion, Window, 0, scaling, event));
}

}  // namespace

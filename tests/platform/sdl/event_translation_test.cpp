/*
 * Checks how SDL events are turned into NativeEvent values. The helpers fill in SDL events by
 * hand, so no window or event queue is needed, and Translate passes them on with a fixed window id
 * and wake type. The result tells whether the event is of use; the tests read the NativeEvent only
 * after a true result.
 */
#include "platform/sdl/event_translation.h"

#include <gtest/gtest.h>

#include "platform/win/virtual_keys.h"
#include "tests/platform/sdl/event_window.h"

namespace {

// SDL leaves the types from SDL_USEREVENT upwards to applications. The offset shows that the
// translator matches the type it is given, not just the first user type.
constexpr uint32_t WakeType = SDL_USEREVENT + 3;

// SDL_Event is a union, so the type has to agree with the member filled in; the rest stays zero.
// The defaults describe a first press, without modifiers, in the tested window.
SDL_Event Key(uint32_t type, SDL_Keycode key, uint16_t mod = KMOD_NONE, uint8_t repeat = 0, uint32_t window = Window) {
  SDL_Event event{};
  event.type = type;
  event.key.windowID = window;
  event.key.keysym.sym = key;
  event.key.keysym.mod = mod;
  event.key.repeat = repeat;
  return event;
}

SDL_Event WindowEvent(uint8_t what, uint32_t window = Window) {
  SDL_Event event{};
  event.type = SDL_WINDOWEVENT;
  event.window.windowID = window;
  event.window.event = what;
  return event;
}

SDL_Event Button(uint32_t type, uint8_t button, int x, int y) {
  SDL_Event event{};
  event.type = type;
  event.button.windowID = Window;
  event.button.button = button;
  event.button.x = x;
  event.button.y = y;
  return event;
}

// The default scaling has equal window and frame sizes, so positions pass through unchanged. Tests
// about sizes or positions pass their own.
bool Translate(const SDL_Event& sdlEvent, NativeEvent& event,
               const Scaling& scaling = Scaling::For(480, 640, 480, 640)) {
  return TranslateEvent(sdlEvent, Window, WakeType, scaling, event);
}

TEST(EventTranslationTest, KeysBecomeVirtualKeysWithRepeatAndModifiers) {
  struct Case {
    SDL_Keycode sdlKey;
    uint32_t virtualKey;
  };
  // Both Enter keys give the same virtual key. SDL names letter keys by their lower-case
  // character, so 'n' has to become 'N'.
  const Case cases[] = {{SDLK_LEFT, VK_LEFT},
                        {SDLK_RIGHT, VK_RIGHT},
                        {SDLK_UP, VK_UP},
                        {SDLK_DOWN, VK_DOWN},
                        {SDLK_RETURN, VK_RETURN},
                        {SDLK_KP_ENTER, VK_RETURN},
                        {SDLK_ESCAPE, VK_ESCAPE},
                        {SDLK_F1, VK_F1},
                        {SDLK_F2, VK_F2},
                        {SDLK_n, 'N'},
                        {SDLK_z, 'Z'},
                        {SDLK_0, '0'}};
  for (const Case& c : cases) {
    // A new NativeEvent for each case keeps a value left by the case before from passing the
    // checks.
    NativeEvent event;
    ASSERT_TRUE(Translate(Key(SDL_KEYDOWN, c.sdlKey), event)) << c.sdlKey;
    EXPECT_EQ(event.kind, NativeEvent::Kind::KeyDown);
    EXPECT_EQ(event.key, c.virtualKey) << c.sdlKey;
    EXPECT_FALSE(event.repeat);
  }

  NativeEvent held;
  ASSERT_TRUE(Translate(Key(SDL_KEYDOWN, SDLK_LEFT, KMOD_NONE, 1), held));
  EXPECT_TRUE(held.repeat);

  NativeEvent ctrlN;
  // One modifier comes from the left side of the keyboard and one from the right, as either side
  // must count.
  ASSERT_TRUE(Translate(Key(SDL_KEYDOWN, SDLK_n, KMOD_LCTRL | KMOD_RSHIFT), ctrlN));
  EXPECT_EQ(ctrlN.modifiers, MOD_CONTROL_DOWN | MOD_SHIFT_DOWN);

  NativeEvent released;
  ASSERT_TRUE(Translate(Key(SDL_KEYUP, SDLK_RETURN), released));
  EXPECT_EQ(released.kind, NativeEvent::Kind::KeyUp);
}

TEST(EventTranslationTest, EventsOfNoUseOrForOtherWindowsAreDropped) {
  NativeEvent event;
  EXPECT_FALSE(Translate(Key(SDL_KEYDOWN, SDLK_F11), event));
  // This key is accepted in the tested window, so only the other window id can cause the refusal.
  EXPECT_FALSE(Translate(Key(SDL_KEYDOWN, SDLK_LEFT, KMOD_NONE, 0, Window + 1), event));
  EXPECT_FALSE(Translate(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST, Window + 1), event));
  EXPECT_FALSE(Translate(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 5, 5), event));
  SDL_Event finger{};
  finger.type = SDL_FINGERDOWN;  // SDL reports every touch as a mouse press too
  EXPECT_FALSE(Translate(finger, event));
}

TEST(EventTranslationTest, WindowEventsBecomeFocusSizeExposureAndClose) {
  struct Case {
    SDL_Event sdlEvent;
    NativeEvent::Kind kind;
  };
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  // Neither the quit nor the wake event is given a window id, yet both must get through the window
  // check.
  SDL_Event wake{};
  wake.type = WakeType;
  const Case cases[] = {{WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED), NativeEvent::Kind::FocusGained},
                        {WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST), NativeEvent::Kind::FocusLost},
                        {WindowEvent(SDL_WINDOWEVENT_EXPOSED), NativeEvent::Kind::Exposed},
                        {WindowEvent(SDL_WINDOWEVENT_CLOSE), NativeEvent::Kind::CloseRequested},
                        {quit, NativeEvent::Kind::CloseRequested},
                        {wake, NativeEvent::Kind::Wake}};
  for (const Case& c : cases) {
    NativeEvent event;
    ASSERT_TRUE(Translate(c.sdlEvent, event));
    EXPECT_EQ(event.kind, c.kind);
  }

  NativeEvent resized;
  // The SDL event carries no size here, as its data fields are zero. The 640 x 480 expected below
  // can only come from the first pair given to Scaling.
  ASSERT_TRUE(Translate(WindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED), resized, Scaling::For(640, 480, 1280, 960)));
  EXPECT_EQ(resized.kind, NativeEvent::Kind::Resized);
  EXPECT_EQ(resized.width, 640);
  EXPECT_EQ(resized.height, 480);
}

TEST(EventTranslationTest, MousePressesArePlacedInFramePixels) {
  NativeEvent down;
  // The frame is 1.5 times the window in both directions (720 / 480 and 960 / 640), so (100, 600)
  // becomes (150, 900).
  ASSERT_TRUE(
      Translate(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 600), down, Scaling::For(480, 640, 720, 960)));
  EXPECT_EQ(down.kind, NativeEvent::Kind::MouseDown);
  EXPECT_EQ(down.x, 150);
  EXPECT_EQ(down.y, 900);
  NativeEvent up;
  ASSERT_TRUE(Translate(Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 1, 2), up));
  EXPECT_EQ(up.kind, NativeEvent::Kind::MouseUp);
}

}  // namespace

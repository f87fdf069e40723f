/*
 * Turns SDL events into NativeEvent values for one window. TranslateEvent clears the output,
 * recognises the wake event, then dispatches on the SDL type, dropping events of other windows and
 * handing window events to TranslateWindowEvent. Keys go through VirtualKeyOf and ModifiersOf, and
 * mouse positions through the scaling, so what comes out is in frame coordinates. The caller may
 * use the event only when the result is true.
 */
#include "platform/sdl/event_translation.h"

#include "platform/win/virtual_keys.h"

uint32_t VirtualKeyOf(SDL_Keycode key) {
  // SDL's letter keycodes are the lowercase characters, whereas virtual keys use the uppercase
  // ones: SDLK_c becomes 'C', 67.
  if (key >= SDLK_a && key <= SDLK_z) return static_cast<uint32_t>('A' + (key - SDLK_a));
  if (key >= SDLK_0 && key <= SDLK_9) return static_cast<uint32_t>('0' + (key - SDLK_0));
  switch (key) {
    case SDLK_LEFT: return VK_LEFT;
    case SDLK_RIGHT: return VK_RIGHT;
    case SDLK_UP: return VK_UP;
    case SDLK_DOWN: return VK_DOWN;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return VK_RETURN;
    case SDLK_ESCAPE: return VK_ESCAPE;
    case SDLK_TAB: return VK_TAB;
    case SDLK_SPACE: return VK_SPACE;
    case SDLK_BACKSPACE: return VK_BACK;
    case SDLK_HOME: return VK_HOME;
    case SDLK_END: return VK_END;
    case SDLK_PAGEUP: return VK_PRIOR;
    case SDLK_PAGEDOWN: return VK_NEXT;
    case SDLK_F1: return VK_F1;
    case SDLK_F2: return VK_F2;
    case SDLK_PAUSE: return VK_PAUSE;
    // Left and right modifier keys share one code, so releasing either yields a KeyUp for that
    // code even while the other is still down.
    case SDLK_LSHIFT:
    case SDLK_RSHIFT: return VK_SHIFT;
    case SDLK_LCTRL:
    case SDLK_RCTRL: return VK_CONTROL;
    case SDLK_LALT:
    case SDLK_RALT: return VK_MENU;
    default: return 0;
  }
}

namespace {

uint32_t ModifiersOf(uint16_t mod) {
  uint32_t result = 0;
  // Each KMOD mask joins the left and right bits, so either key sets the flag.
  if (mod & KMOD_SHIFT) result |= MOD_SHIFT_DOWN;
  if (mod & KMOD_CTRL) result |= MOD_CONTROL_DOWN;
  if (mod & KMOD_ALT) result |= MOD_ALT_DOWN;
  return result;
}

bool TranslateWindowEvent(const SDL_WindowEvent& window, const Scaling& scaling, NativeEvent& event) {
  switch (window.event) {
    case SDL_WINDOWEVENT_FOCUS_GAINED: event.kind = NativeEvent::Kind::FocusGained; return true;
    case SDL_WINDOWEVENT_FOCUS_LOST: event.kind = NativeEvent::Kind::FocusLost; return true;
    // The size is taken from the scaling and not from the SDL event, so the scaling must already
    // have been measured for the new size.
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      event.kind = NativeEvent::Kind::Resized;
      event.width = scaling.frameWidth;
      event.height = scaling.frameHeight;
      return true;
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_RESTORED: event.kind = NativeEvent::Kind::Exposed; return true;
    case SDL_WINDOWEVENT_CLOSE: event.kind = NativeEvent::Kind::CloseRequested; return true;
    default: return false;
  }
}

// Events that name no window (as a test or another program may push them) count as the program's.
bool IsOurs(uint32_t eventWindowId, uint32_t windowId) { return eventWindowId == windowId || eventWindowId == 0; }

// The mouse events SDL makes of a touch, which arrives as finger events too.
bool IsTouch(uint32_t mouseId) { return mouseId == SDL_TOUCH_MOUSEID; }

}  // namespace

bool TranslateEvent(const SDL_Event& sdlEvent, uint32_t windowId, uint32_t wakeEventType, const Scaling& scaling,
                    NativeEvent& event) {
  // Clears whatever an earlier event left, so fields that a kind does not set hold their defaults.
  event = NativeEvent{};
  // The wake type is a run-time value and cannot be a case label, so it is compared before the
  // switch.
  if (sdlEvent.type == wakeEventType) {
    event.kind = NativeEvent::Kind::Wake;
    return true;
  }
  switch (sdlEvent.type) {
    case SDL_QUIT: event.kind = NativeEvent::Kind::CloseRequested; return true;
    case SDL_WINDOWEVENT:
      return IsOurs(sdlEvent.window.windowID, windowId) && TranslateWindowEvent(sdlEvent.window, scaling, event);
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      if (!IsOurs(sdlEvent.key.windowID, windowId)) return false;
      event.key = VirtualKeyOf(sdlEvent.key.keysym.sym);
      // VirtualKeyOf gives 0 for an unmapped key, and its press and release are both dropped here.
      if (event.key == 0) return false;
      event.kind = sdlEvent.type == SDL_KEYDOWN ? NativeEvent::Kind::KeyDown : NativeEvent::Kind::KeyUp;
      event.repeat = sdlEvent.key.repeat != 0;
      event.modifiers = ModifiersOf(sdlEvent.key.keysym.mod);
      return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      // Only the left button counts. Mouse events made from a touch are refused because the same
      // touch also arrives as finger events and would act twice.
      if (!IsOurs(sdlEvent.button.windowID, windowId) || sdlEvent.button.button != SDL_BUTTON_LEFT ||
          IsTouch(sdlEvent.button.which)) {
        return false;
      }
      event.kind = sdlEvent.type == SDL_MOUSEBUTTONDOWN ? NativeEvent::Kind::MouseDown : NativeEvent::Kind::MouseUp;
      event.x = scaling.FrameX(sdlEvent.button.x);
      event.y = scaling.FrameY(sdlEvent.button.y);
      return true;
    case SDL_MOUSEMOTION:
      if (!IsOurs(sdlEvent.motion.windowID, windowId) || IsTouch(sdlEvent.motion.which)) return false;
      event.kind = NativeEvent::Kind::MouseMove;
      event.x = scaling.FrameX(sdlEvent.motion.x);
      event.y = scaling.FrameY(sdlEvent.motion.y);
      return true;
    case SDL_MOUSEWHEEL:
      // A purely horizontal scroll has y == 0 and is dropped.
      if (!IsOurs(sdlEvent.wheel.windowID, windowId) || sdlEvent.wheel.y == 0) return false;
      event.kind = NativeEvent::Kind::MouseWheel;
      // A flipped wheel reports its steps with the sign reversed, so -1 becomes 1 and both
      // settings give the same direction.
      event.wheel = sdlEvent.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -sdlEvent.wheel.y : sdlEvent.wheel.y;
      return true;
    default: return false;
  }
}

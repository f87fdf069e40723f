// Writes page_constants.js, which the build puts into the page before page.js: every number that
// the page and the program share (the kinds of event and their fields, the room's fields, the wait
// that lasts until an event, the modifier bits and the virtual keys of the browser's keys), from the program's own
// headers, so that the page spells none of them.
#include <cstdio>
#include <string_view>

#include "platform/web/page_events.h"
#include "platform/win/native_screen.h"
#include "platform/win/virtual_keys.h"

namespace {

// Each kind by the name page.js knows it by; a kind added to NativeEvent without one fails the build.
const char* PageName(NativeEvent::Kind kind) {
  switch (kind) {
    case NativeEvent::Kind::KeyDown: return "KEY_DOWN";
    case NativeEvent::Kind::KeyUp: return "KEY_UP";
    case NativeEvent::Kind::MouseDown: return "MOUSE_DOWN";
    case NativeEvent::Kind::MouseUp: return "MOUSE_UP";
    case NativeEvent::Kind::MouseMove: return "MOUSE_MOVE";
    case NativeEvent::Kind::MouseWheel: return "MOUSE_WHEEL";
    case NativeEvent::Kind::FocusGained: return "FOCUS_GAINED";
    case NativeEvent::Kind::FocusLost: return "FOCUS_LOST";
    case NativeEvent::Kind::Resized: return "RESIZED";
    case NativeEvent::Kind::Exposed: return "EXPOSED";
    case NativeEvent::Kind::CloseRequested: return "CLOSE_REQUESTED";
    case NativeEvent::Kind::Wake: return "WAKE";
  }
  return nullptr;
}

// The browser's keys the program takes, by their place on the keyboard (KeyboardEvent.code), with
// the virtual key each stands for; letters and digits are their own codes (KeyA: 'A', Digit0: '0').
struct BrowserKey {
  std::string_view code;
  uint32_t virtualKey;
};
constexpr BrowserKey BrowserKeys[] = {
    {"ArrowLeft", VK_LEFT},
    {"ArrowUp", VK_UP},
    {"ArrowRight", VK_RIGHT},
    {"ArrowDown", VK_DOWN},
    {"Enter", VK_RETURN},
    {"NumpadEnter", VK_RETURN},
    {"Escape", VK_ESCAPE},
    {"Tab", VK_TAB},
    {"Space", VK_SPACE},
    {"Backspace", VK_BACK},
    {"Home", VK_HOME},
    {"End", VK_END},
    {"PageUp", VK_PRIOR},
    {"PageDown", VK_NEXT},
    {"F1", VK_F1},
    {"F2", VK_F2},
    {"Pause", VK_PAUSE},
    {"ShiftLeft", VK_SHIFT},
    {"ShiftRight", VK_SHIFT},
    {"ControlLeft", VK_CONTROL},
    {"ControlRight", VK_CONTROL},
    {"AltLeft", VK_MENU},
    {"AltRight", VK_MENU},
};

}  // namespace

int main() {
  std::printf("// Made by the build from the program's headers (platform/web/page_constants.cpp).\n");
  std::printf("var DropwheelNative = {\n  event: {");
  for (int kind = 0; kind <= static_cast<int>(NativeEvent::Kind::Wake); ++kind) {
    std::printf("%s: %d, ", PageName(static_cast<NativeEvent::Kind>(kind)), kind);
  }
  std::printf("GAMEPAD_BUTTON: %d, GAMEPAD_GONE: %d},\n", PAGE_GAMEPAD_BUTTON, PAGE_GAMEPAD_GONE);
  std::printf("  field: {KIND: %d, KEY: %d, REPEAT: %d, MODIFIERS: %d, X: %d, Y: %d, WHEEL: %d, COUNT: %d},\n",
              PAGE_KIND, PAGE_KEY, PAGE_REPEAT, PAGE_MODIFIERS, PAGE_X, PAGE_Y, PAGE_WHEEL, PAGE_FIELD_COUNT);
  std::printf("  room: {X: %d, Y: %d, WIDTH: %d, HEIGHT: %d},\n", PAGE_ROOM_X, PAGE_ROOM_Y, PAGE_ROOM_WIDTH,
              PAGE_ROOM_HEIGHT);
  std::printf("  waitForever: %u,\n", PAGE_WAIT_FOREVER);
  std::printf("  modifier: {SHIFT: %u, CONTROL: %u, ALT: %u},\n", MOD_SHIFT_DOWN, MOD_CONTROL_DOWN, MOD_ALT_DOWN);
  std::printf("  key: {");
  for (const BrowserKey& key : BrowserKeys) {
    std::printf("%.*s: %u, ", static_cast<int>(key.code.size()), key.code.data(), key.virtualKey);
  }
  std::printf("},\n};\n");
  return std::ferror(stdout) != 0 ? 1 : 0;
}

// The navigation library as linked into the browser build: the page reports each wheel step (the
// mouse wheel's notches, a gamepad's shoulder buttons) and, while the library is open, each step
// becomes one WM_NAVWHEEL to the window, as libZEVAPI.so posts them on the desktop. Results: 1 for
// done, 0 for refused.
#include <map>

#include "device-libs/common/zev_exports.h"
#include "device-libs/nav/stick_dial.h"
#include "device-libs/nav/wheel_message.h"

extern "C" void dropwheel_page_wheel(int steps);

namespace {

constexpr uint32_t WheelMessagesMode = 1;

HWND g_window = nullptr;  // the window the steps go to while open

// Each gamepad's right stick, turned as a dial (as the desktop library turns it).
std::map<int, StickDial>& RightSticks() {
  static std::map<int, StickDial> dials;
  return dials;
}

}  // namespace

uint32_t ZEVNavOpen(HWND window, uint32_t mode) {
  if (window == nullptr || mode != WheelMessagesMode) return 0;
  g_window = window;
  return 1;
}

uint32_t ZEVNavSetMode(HWND window, uint32_t mode) {
  const bool known = mode == 4 || mode == 5;
  return g_window != nullptr && window == g_window && known ? 1 : 0;
}

uint32_t ZEVNavClose(uint32_t) {
  if (g_window == nullptr) return 0;
  g_window = nullptr;
  return 1;
}

// Called by the page (page.js) for a gamepad's right stick, at each frame it moves: its axes in
// SDL's units (-32768 to 32767, y growing downwards).
extern "C" void dropwheel_page_right_stick(int gamepad, int x, int y) {
  const int steps = RightSticks()[gamepad].Move(static_cast<int16_t>(x), static_cast<int16_t>(y));
  dropwheel_page_wheel(steps);
}

// Called by the page (page.js) for wheel steps: positive clockwise.
extern "C" void dropwheel_page_wheel(int steps) {
  if (g_window == nullptr || steps == 0) return;
  const uintptr_t wParam = NavWheelWParam(steps);
  for (int step = 0; step < (steps < 0 ? -steps : steps); ++step) PostMessageW(g_window, WM_NAVWHEEL, wParam, 0);
}

// The native window attached to the window layer, and its events turned into the messages of
// the windows they concern.
#include <thread>
#include <utility>
#include <vector>

#include "platform/win/desktop_state.h"
#include "platform/win/messages.h"

namespace {

// The deepest shown, enabled window at a point of the screen, topmost first; null for none.
HWND WindowFromPoint(int32_t x, int32_t y) {
  Desktop& desktop = TheDesktop();
  HWND found = nullptr;
  // Later windows in painting order lie above earlier ones, so the last hit wins.
  desktop.VisitInPaintingOrder(nullptr, [&](Place& place) {
    int32_t left = 0;
    int32_t top = 0;
    ClientToScreen(place.hWnd, &left, &top);
    if (desktop.IsShown(place) && x >= left && y >= top && x < left + place.width && y < top + place.height) {
      found = place.enabled ? place.hWnd : nullptr;
    }
    return false;
  });
  return found;
}

void PostMouse(UINT message, int32_t x, int32_t y) {
  Desktop& desktop = TheDesktop();
  const HWND target = desktop.capture != nullptr ? desktop.capture : WindowFromPoint(x, y);
  if (target == nullptr) return;
  int32_t left = 0;
  int32_t top = 0;
  ClientToScreen(target, &left, &top);
  PostMessageW(target, message, 0, MAKELPARAM(x - left, y - top));
}

}  // namespace

void AttachNativeScreen(std::unique_ptr<NativeScreen> screen) {
  Desktop& desktop = TheDesktop();
  desktop.screen = std::move(screen);
  NativeScreen* attached = desktop.screen.get();
  // Only a post from another thread needs to wake the loop: the loop's own thread posts while it
  // runs, and the loop takes what was posted before it sleeps.
  const std::thread::id loopThread = std::this_thread::get_id();
  SetMessageWakeHook(attached != nullptr ? std::function<void()>([attached, loopThread] {
    if (std::this_thread::get_id() != loopThread) attached->Wake();
  })
                                         : std::function<void()>());
  FitTopLevelWindows();
}

std::unique_ptr<NativeScreen> DetachNativeScreen() {
  SetMessageWakeHook({});
  return std::move(TheDesktop().screen);
}

NativeScreen* GetNativeScreen() { return TheDesktop().screen.get(); }

void DispatchNativeEvent(const NativeEvent& event) {
  Desktop& desktop = TheDesktop();
  switch (event.kind) {
    case NativeEvent::Kind::KeyDown:
    case NativeEvent::Kind::KeyUp: {
      desktop.modifiers = event.modifiers;
      const HWND target = desktop.focus != nullptr ? desktop.focus : desktop.active;
      if (target == nullptr) return;
      const bool down = event.kind == NativeEvent::Kind::KeyDown;
      PostMessageW(target, down ? WM_KEYDOWN : WM_KEYUP, event.key,
                   1 | (event.repeat || !down ? KEY_WAS_DOWN : 0) | KeyPadButtonBits(event.padButton));
      return;
    }
    case NativeEvent::Kind::MouseDown: PostMouse(WM_LBUTTONDOWN, event.x, event.y); return;
    case NativeEvent::Kind::MouseUp: PostMouse(WM_LBUTTONUP, event.x, event.y); return;
    case NativeEvent::Kind::MouseMove: PostMouse(WM_MOUSEMOVE, event.x, event.y); return;
    case NativeEvent::Kind::MouseWheel:
      if (desktop.focus != nullptr) {
        PostMessageW(desktop.focus, WM_MOUSEWHEEL, static_cast<WPARAM>(static_cast<uint16_t>(event.wheel * 120)) << 16,
                     0);
      }
      return;
    case NativeEvent::Kind::Resized: FitTopLevelWindows(); return;
    case NativeEvent::Kind::Exposed:
      for (const Place& place : desktop.places) {
        if (place.parent == nullptr) InvalidateRect(place.hWnd, nullptr, TRUE);
      }
      return;
    case NativeEvent::Kind::CloseRequested: {
      // Topmost first: a dialog is closed before the window beneath it is asked to close.
      std::vector<HWND> topLevel;
      for (const Place& place : desktop.places) {
        if (place.parent == nullptr && place.visible) topLevel.push_back(place.hWnd);
      }
      for (auto it = topLevel.rbegin(); it != topLevel.rend(); ++it) PostMessageW(*it, WM_CLOSE, 0, 0);
      return;
    }
    case NativeEvent::Kind::FocusGained:
    case NativeEvent::Kind::FocusLost:
    case NativeEvent::Kind::Wake: return;
  }
}

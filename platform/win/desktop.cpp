/*
 * Keeps one process-wide tree of windows laid over a single native screen, and turns that screen's
 * events into window messages. A window's place is recorded at creation, and geometry, visibility,
 * focus, capture and painting all read and change that record. Keys, mouse and close requests are
 * posted to the queue, while size, focus and enable changes are sent at once, so their handlers
 * run inside the call. Changes mark windows invalid; FindWindowToPaint then names the next one to
 * paint until BeginPaint has cleared them all. Attaching a screen fits the top-level windows to
 * it.
 */
#include "platform/win/desktop.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/win/last_error.h"
#include "platform/win/messages.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window.h"

namespace {

struct Place {
  HWND hWnd;
  HWND parent;
  int32_t x, y, width, height;  // within the parent's client area, or on the screen
  // The window's own flag: a child can be visible here and still not be shown, because an ancestor
  // is hidden (see IsShown).
  bool visible;
  bool enabled = true;
  // Waiting for a paint. Hidden windows are marked too and keep the mark until they are shown and
  // painted.
  bool invalid = false;
  bool erase = false;
};

// Default size of top-level windows before a native window is attached.
constexpr int32_t NoScreenWidth = 480;
constexpr int32_t NoScreenHeight = 640;

struct Desktop {
  // The order is also the stacking order: among siblings, a window made later lies above and is
  // painted later.
  std::vector<Place> places;  // in creation order
  HWND focus = nullptr;
  HWND active = nullptr;
  HWND capture = nullptr;
  // As the last key event reported them; mouse events leave them as they are.
  uint32_t modifiers = 0;
  std::unique_ptr<NativeScreen> screen;

  // The pointer goes into the vector, so it holds only until a window is created or forgotten.
  // Message handlers can do both, so don't use it after a SendMessageW.
  Place* Find(HWND hWnd) {
    const auto found = std::find_if(places.begin(), places.end(), [hWnd](const Place& p) { return p.hWnd == hWnd; });
    return found == places.end() ? nullptr : &*found;
  }
  int32_t ScreenWidth() const { return screen ? screen->ClientWidth() : NoScreenWidth; }
  int32_t ScreenHeight() const { return screen ? screen->ClientHeight() : NoScreenHeight; }

  // Painting order: every top-level window in creation order, each followed by its descendants.
  template <class Visit>
  bool VisitInPaintingOrder(HWND parent, Visit&& visit) {
    // A visitor that returns true ends the whole walk, through every level of the recursion. It
    // must not create or destroy windows, since the loops at each level are iterating over the
    // vector.
    for (Place& place : places) {
      if (place.parent != parent) continue;
      if (visit(place)) return true;
      if (VisitInPaintingOrder(place.hWnd, visit)) return true;
    }
    return false;
  }

  bool IsShown(const Place& place) {
    for (const Place* p = &place; p != nullptr; p = p->parent ? Find(p->parent) : nullptr) {
      if (!p->visible) return false;
    }
    return true;
  }
};

Desktop& TheDesktop() {
  static Desktop& desktop = *new Desktop;  // windows are still destroyed during static destruction
  return desktop;
}

BOOL InvalidWindow() {
  SetLastError(ERROR_INVALID_WINDOW_HANDLE);
  return FALSE;
}

// Climbs the parents to the window that has none; null for a handle without a place.
HWND TopLevelOf(HWND hWnd) {
  Desktop& desktop = TheDesktop();
  for (Place* place = desktop.Find(hWnd); place != nullptr; place = desktop.Find(place->parent)) {
    if (place->parent == nullptr) return place->hWnd;
  }
  return nullptr;
}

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
      // A disabled window still covers what lies beneath it: the hit becomes null instead of
      // falling through to the window below.
      found = place.enabled ? place.hWnd : nullptr;
    }
    return false;
  });
  return found;
}

void PostMouse(UINT message, int32_t x, int32_t y) {
  Desktop& desktop = TheDesktop();
  // A captured mouse goes to its window wherever the pointer is, so a drag that leaves the window
  // still delivers its button-up there.
  const HWND target = desktop.capture != nullptr ? desktop.capture : WindowFromPoint(x, y);
  if (target == nullptr) return;
  int32_t left = 0;
  int32_t top = 0;
  ClientToScreen(target, &left, &top);
  // Positions are relative to the target: with its corner at (20, 30) on the screen, a press at
  // (50, 70) arrives as (30, 40). Under capture they can be negative.
  PostMessageW(target, message, 0, MAKELPARAM(x - left, y - top));
}

void FitTopLevelWindows() {
  Desktop& desktop = TheDesktop();
  // The handles are copied first, because MoveWindow sends WM_SIZE and a handler may create or
  // destroy windows, which would upset a loop over the places.
  std::vector<HWND> topLevel;
  for (const Place& place : desktop.places) {
    if (place.parent == nullptr) topLevel.push_back(place.hWnd);
  }
  for (HWND hWnd : topLevel) MoveWindow(hWnd, 0, 0, desktop.ScreenWidth(), desktop.ScreenHeight(), TRUE);
}

}  // namespace

HWND CreateWindowExW(WNDPROC lpfnWndProc, HWND hWndParent, int32_t x, int32_t y, int32_t width, int32_t height,
                     void* lpParam) {
  Desktop& desktop = TheDesktop();
  if (hWndParent != nullptr && desktop.Find(hWndParent) == nullptr) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return nullptr;
  }
  // The width alone decides: with CW_USEDEFAULT there, the position and height passed in are
  // replaced as well, and the window fills the screen.
  if (width == CW_USEDEFAULT) {
    x = 0;
    y = 0;
    width = desktop.ScreenWidth();
    height = desktop.ScreenHeight();
  }
  const HWND hWnd = CreateWindowW(lpfnWndProc);
  // The place is recorded before WM_CREATE, so that the handler can already ask for its client
  // area or create children. Child windows start visible, top-level ones hidden until ShowWindow.
  desktop.places.push_back({hWnd, hWndParent, x, y, width, height, hWndParent != nullptr});
  CREATESTRUCTW create{lpParam, hWndParent, width, height, x, y};
  if (SendMessageW(hWnd, WM_CREATE, 0, reinterpret_cast<LPARAM>(&create)) == -1) {
    DestroyWindow(hWnd);
    return nullptr;
  }
  // The WM_CREATE or WM_SIZE handler may have destroyed the window, so the handle is checked
  // before it is used and again before it is returned.
  if (IsWindow(hWnd)) SendMessageW(hWnd, WM_SIZE, 0, MAKELPARAM(width, height));
  return IsWindow(hWnd) ? hWnd : nullptr;
}

void ForgetWindowPlace(HWND hWnd) {
  Desktop& desktop = TheDesktop();
  const Place* place = desktop.Find(hWnd);
  if (place == nullptr) return;
  // Read before the erase, which leaves the pointer dangling.
  const bool uncovers = place->parent == nullptr && place->visible;
  std::erase_if(desktop.places, [hWnd](const Place& other) { return other.hWnd == hWnd; });
  if (uncovers) {
    for (const Place& other : desktop.places) {
      if (other.parent == nullptr) InvalidateRect(other.hWnd, nullptr, TRUE);
    }
  }
  // Cleared without messages: the window is no longer there to be told that it lost the focus.
  if (desktop.focus == hWnd) desktop.focus = nullptr;
  if (desktop.active == hWnd) desktop.active = nullptr;
  if (desktop.capture == hWnd) desktop.capture = nullptr;
}

HWND FindChildWindow(HWND hWnd) {
  for (const Place& place : TheDesktop().places) {
    if (place.parent == hWnd) return place.hWnd;
  }
  return nullptr;
}

HWND GetParent(HWND hWnd) {
  const Place* place = TheDesktop().Find(hWnd);
  return place != nullptr ? place->parent : nullptr;
}

BOOL GetClientRect(HWND hWnd, WINRECT* lpRect) {
  const Place* place = TheDesktop().Find(hWnd);
  if (place == nullptr) return InvalidWindow();
  *lpRect = {0, 0, place->width, place->height};
  return TRUE;
}

BOOL ClientToScreen(HWND hWnd, int32_t* x, int32_t* y) {
  Desktop& desktop = TheDesktop();
  const Place* place = desktop.Find(hWnd);
  if (place == nullptr) return InvalidWindow();
  // Adds each ancestor's offset to the values passed in, so a caller starting from 0, 0 gets the
  // window's corner on the screen.
  for (; place != nullptr; place = desktop.Find(place->parent)) {
    *x += place->x;
    *y += place->y;
  }
  return TRUE;
}

BOOL MoveWindow(HWND hWnd, int32_t x, int32_t y, int32_t width, int32_t height, BOOL bRepaint) {
  Place* place = TheDesktop().Find(hWnd);
  if (place == nullptr) return InvalidWindow();
  const bool resized = width != place->width || height != place->height;
  place->x = x;
  place->y = y;
  place->width = width;
  place->height = height;
  if (bRepaint) InvalidateRect(hWnd, nullptr, TRUE);
  // Sent last, once the place holds the new size, and only for a real change of size; a mere move
  // sends nothing.
  if (resized) SendMessageW(hWnd, WM_SIZE, 0, MAKELPARAM(width, height));
  return TRUE;
}

BOOL ShowWindow(HWND hWnd, int nCmdShow) {
  Place* place = TheDesktop().Find(hWnd);
  if (place == nullptr) return InvalidWindow();
  const BOOL wasVisible = place->visible;
  place->visible = nCmdShow != SW_HIDE;
  // Nothing changed, so nothing is repainted. As elsewhere in this function, the result is the
  // earlier visibility, not success.
  if (place->visible == (wasVisible != FALSE)) return wasVisible;
  if (place->visible && place->parent == nullptr && TheDesktop().screen) TheDesktop().screen->Show();
  if (place->visible) {
    InvalidateRect(hWnd, nullptr, TRUE);
  } else if (place->parent != nullptr) {
    InvalidateRect(place->parent, nullptr, TRUE);
  } else {
    // What lay beneath a hidden top-level window shows again.
    for (const Place& other : TheDesktop().places) {
      if (other.parent == nullptr && other.hWnd != hWnd && other.visible) InvalidateRect(other.hWnd, nullptr, TRUE);
    }
  }
  return wasVisible;
}

BOOL IsWindowVisible(HWND hWnd) {
  Desktop& desktop = TheDesktop();
  const Place* place = desktop.Find(hWnd);
  return place != nullptr && desktop.IsShown(*place) ? TRUE : FALSE;
}

BOOL EnableWindow(HWND hWnd, BOOL bEnable) {
  Place* place = TheDesktop().Find(hWnd);
  if (place == nullptr) return InvalidWindow();
  const bool wasEnabled = place->enabled;
  place->enabled = bEnable != FALSE;
  if (wasEnabled != place->enabled) SendMessageW(hWnd, WM_ENABLE, place->enabled ? 1 : 0, 0);
  // The result tells whether the window was disabled before the call.
  return wasEnabled ? FALSE : TRUE;
}

BOOL IsWindowEnabled(HWND hWnd) {
  const Place* place = TheDesktop().Find(hWnd);
  return place != nullptr && place->enabled ? TRUE : FALSE;
}

HWND SetFocus(HWND hWnd) {
  Desktop& desktop = TheDesktop();
  if (hWnd != nullptr && desktop.Find(hWnd) == nullptr) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return nullptr;
  }
  const HWND previous = desktop.focus;
  if (previous == hWnd) return previous;
  // Changed before the messages go out, so that a handler calling GetFocus sees the new window.
  desktop.focus = hWnd;
  if (previous != nullptr) SendMessageW(previous, WM_KILLFOCUS, reinterpret_cast<WPARAM>(hWnd), 0);
  if (hWnd != nullptr) SendMessageW(hWnd, WM_SETFOCUS, reinterpret_cast<WPARAM>(previous), 0);
  return previous;
}

HWND GetFocus() { return TheDesktop().focus; }

HWND SetActiveWindow(HWND hWnd) {
  Desktop& desktop = TheDesktop();
  if (hWnd != nullptr && desktop.Find(hWnd) == nullptr) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return nullptr;
  }
  // Only top-level windows become active: for a child, its topmost ancestor is taken. Null leaves
  // none active.
  return std::exchange(desktop.active, TopLevelOf(hWnd));
}

HWND GetActiveWindow() { return TheDesktop().active; }

HWND GetForegroundWindow() {
  Desktop& desktop = TheDesktop();
  return desktop.screen && desktop.screen->HasInputFocus() ? desktop.active : nullptr;
}

BOOL SetForegroundWindow(HWND hWnd) {
  Desktop& desktop = TheDesktop();
  if (desktop.Find(hWnd) == nullptr) return InvalidWindow();
  SetActiveWindow(hWnd);
  if (desktop.screen) desktop.screen->Raise();
  return TRUE;
}

HWND SetCapture(HWND hWnd) { return std::exchange(TheDesktop().capture, hWnd); }

BOOL ReleaseCapture() {
  TheDesktop().capture = nullptr;
  return TRUE;
}

int16_t GetKeyState(int nVirtKey) {
  const uint32_t modifiers = TheDesktop().modifiers;
  const bool down = (nVirtKey == static_cast<int>(VK_SHIFT) && (modifiers & MOD_SHIFT_DOWN)) ||
                    (nVirtKey == static_cast<int>(VK_CONTROL) && (modifiers & MOD_CONTROL_DOWN)) ||
                    (nVirtKey == static_cast<int>(VK_MENU) && (modifiers & MOD_ALT_DOWN));
  // The top bit marks a key held down, which makes the result negative (-32768). Keys other than
  // these three modifiers read as up.
  return down ? static_cast<int16_t>(0x8000) : 0;
}

BOOL InvalidateRect(HWND hWnd, const WINRECT* /*lpRect*/, BOOL bErase) {
  Desktop& desktop = TheDesktop();
  if (desktop.Find(hWnd) == nullptr) return InvalidWindow();
  bool reached = false;
  desktop.VisitInPaintingOrder(nullptr, [&](Place& place) {
    // Painting a window draws over whatever lies above it, so everything later in painting order
    // must be painted again too. With A, its children A1 and A2, then B, invalidating A1 marks A1,
    // A2 and B, but not A. The whole window counts, whatever rectangle is given.
    reached = reached || place.hWnd == hWnd;
    if (reached) {
      place.invalid = true;
      // A request to erase survives later requests without one, until BeginPaint reports it.
      place.erase = place.erase || bErase;
    }
    return false;
  });
  return TRUE;
}

BOOL UpdateWindow(HWND hWnd) {
  Place* place = TheDesktop().Find(hWnd);
  if (place == nullptr) return InvalidWindow();
  if (place->invalid && TheDesktop().IsShown(*place)) SendMessageW(hWnd, WM_PAINT, 0, 0);
  return TRUE;
}

BOOL BeginPaint(HWND hWnd, PAINTSTRUCT* lpPaint) {
  Place* place = TheDesktop().Find(hWnd);
  if (place == nullptr) return InvalidWindow();
  lpPaint->fErase = place->erase ? TRUE : FALSE;
  lpPaint->originX = 0;
  lpPaint->originY = 0;
  ClientToScreen(hWnd, &lpPaint->originX, &lpPaint->originY);
  lpPaint->rcPaint = {0, 0, place->width, place->height};
  // Without this the window would stay the one FindWindowToPaint returns, and those above it would
  // never get their turn.
  place->invalid = false;
  place->erase = false;
  return TRUE;
}

BOOL EndPaint(HWND /*hWnd*/, const PAINTSTRUCT* /*lpPaint*/) { return TRUE; }

HWND FindWindowToPaint() {
  Desktop& desktop = TheDesktop();
  HWND found = nullptr;
  desktop.VisitInPaintingOrder(nullptr, [&](Place& place) {
    // The first match is the lowest in the stack, so windows are painted from the bottom up.
    if (place.invalid && desktop.IsShown(place)) found = place.hWnd;
    return found != nullptr;
  });
  return found;
}

void AttachNativeScreen(std::unique_ptr<NativeScreen> screen) {
  Desktop& desktop = TheDesktop();
  desktop.screen = std::move(screen);
  NativeScreen* attached = desktop.screen.get();
  // The hook holds a bare pointer to the screen, so it must not outlive it; DetachNativeScreen
  // removes the hook before it gives the screen away.
  SetMessageWakeHook(attached != nullptr ? std::function<void()>([attached] { attached->Wake(); })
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
      // The 1 is the repeat count. KEY_WAS_DOWN marks auto-repeats and every release, so a first
      // press is the only key message without it.
      PostMessageW(target, down ? WM_KEYDOWN : WM_KEYUP, event.key, 1 | (event.repeat || !down ? KEY_WAS_DOWN : 0));
      return;
    }
    case NativeEvent::Kind::MouseDown: PostMouse(WM_LBUTTONDOWN, event.x, event.y); return;
    case NativeEvent::Kind::MouseUp: PostMouse(WM_LBUTTONUP, event.x, event.y); return;
    case NativeEvent::Kind::MouseMove: PostMouse(WM_MOUSEMOVE, event.x, event.y); return;
    case NativeEvent::Kind::MouseWheel:
      if (desktop.focus != nullptr) {
        // The distance sits in the high word as a signed 16-bit number, 120 to a notch: one notch
        // of -1 gives -120, stored as 0xFF88. The wheel follows the focus, not the pointer.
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
      // Posted rather than sent, so no handler runs during this loop and each window answers in
      // its turn from the queue.
      for (auto it = topLevel.rbegin(); it != topLevel.rend(); ++it) PostMessageW(*it, WM_CLOSE, 0, 0);
      return;
    }
    case NativeEvent::Kind::FocusGained:
    case NativeEvent::Kind::FocusLost:
    case NativeEvent::Kind::Wake: return;
  }
}

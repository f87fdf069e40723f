// Windows' places on the screen: creation, parents, sizes and positions, showing and hiding,
// enabling and disabling.
#include <algorithm>
#include <vector>

#include "platform/win/desktop_state.h"
#include "platform/win/last_error.h"
#include "platform/win/messages.h"
#include "platform/win/window.h"

HWND CreateWindowExW(WNDPROC lpfnWndProc, HWND hWndParent, int32_t x, int32_t y, int32_t width, int32_t height,
                     void* lpParam) {
  Desktop& desktop = TheDesktop();
  if (hWndParent != nullptr && desktop.Find(hWndParent) == nullptr) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return nullptr;
  }
  // Has to be worked out before the block below replaces the CW_USEDEFAULT width with the real
  // one. FitTopLevelWindows later uses the flag to tell which windows follow the screen's size.
  const bool fillsScreen = width == CW_USEDEFAULT && hWndParent == nullptr;
  if (width == CW_USEDEFAULT) {
    x = 0;
    y = 0;
    width = desktop.ScreenWidth();
    height = desktop.ScreenHeight();
  }
  const HWND hWnd = CreateWindowW(lpfnWndProc);
  // The place is recorded before WM_CREATE is sent, so the procedure can already ask for its
  // client area or parent, or create children, while it handles that message.
  desktop.places.push_back({hWnd, hWndParent, x, y, width, height, hWndParent != nullptr, fillsScreen});
  CREATESTRUCTW create{lpParam, hWndParent, width, height, x, y};
  // The procedure refuses the window by answering -1; the caller then gets null and no WM_SIZE is
  // sent.
  if (SendMessageW(hWnd, WM_CREATE, 0, reinterpret_cast<LPARAM>(&create)) == -1) {
    DestroyWindow(hWnd);
    return nullptr;
  }
  // The procedure may destroy its own window during WM_CREATE or WM_SIZE, so the handle is checked
  // before the second message and again before it is returned.
  if (IsWindow(hWnd)) SendMessageW(hWnd, WM_SIZE, 0, MAKELPARAM(width, height));
  return IsWindow(hWnd) ? hWnd : nullptr;
}

void ForgetWindowPlace(HWND hWnd) {
  Desktop& desktop = TheDesktop();
  const Place* place = desktop.Find(hWnd);
  if (place == nullptr) return;
  // Read before the erase, after which place no longer points at this window's entry. Only a
  // visible top-level window can uncover others.
  const bool uncovers = place->parent == nullptr && place->visible;
  std::erase_if(desktop.places, [hWnd](const Place& other) { return other.hWnd == hWnd; });
  if (uncovers) {
    for (const Place& other : desktop.places) {
      if (other.parent == nullptr) InvalidateRect(other.hWnd, nullptr, TRUE);
    }
  }
  // Focus, active window and capture must not go on naming a window that is gone.
  if (desktop.focus == hWnd) desktop.focus = nullptr;
  if (desktop.active == hWnd) desktop.active = nullptr;
  if (desktop.capture == hWnd) desktop.capture = nullptr;
}

HWND FindChildWindow(HWND hWnd) {
  for (const Place& place : TheDesktop().places) {
    // The first match in the order of the list wins, and only direct children count, not
    // grandchildren.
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
  // Adds the offset of the window and then of each ancestor, until a null parent ends the walk.
  // Point (1, 2) in a child at (10, 20), whose top-level parent lies at (100, 50), becomes (111,
  // 72).
  for (; place != nullptr; place = desktop.Find(place->parent)) {
    *x += place->x;
    *y += place->y;
  }
  return TRUE;
}

BOOL MoveWindow(HWND hWnd, int32_t x, int32_t y, int32_t width, int32_t height, BOOL bRepaint) {
  Place* place = TheDesktop().Find(hWnd);
  if (place == nullptr) return InvalidWindow();
  // Compared before the fields are overwritten; a move that keeps the size sends no WM_SIZE.
  const bool resized = width != place->width || height != place->height;
  place->x = x;
  place->y = y;
  place->width = width;
  place->height = height;
  if (bRepaint) InvalidateRect(hWnd, nullptr, TRUE);
  // Sent last, when the new place is complete, so a procedure that calls GetClientRect in WM_SIZE
  // gets the new size.
  if (resized) SendMessageW(hWnd, WM_SIZE, 0, MAKELPARAM(width, height));
  return TRUE;
}

BOOL ShowWindow(HWND hWnd, int nCmdShow) {
  Place* place = TheDesktop().Find(hWnd);
  if (place == nullptr) return InvalidWindow();
  const BOOL wasVisible = place->visible;
  place->visible = nCmdShow != SW_HIDE;
  // Without a change there is nothing to repaint. The result is the earlier visibility, not
  // whether the call succeeded.
  if (place->visible == (wasVisible != FALSE)) return wasVisible;
  if (place->visible && place->parent == nullptr && TheDesktop().screen) TheDesktop().screen->Show();
  if (place->visible) {
    InvalidateRect(hWnd, nullptr, TRUE);
  } else if (place->parent != nullptr) {
    // A hidden child leaves its pixels on the parent, so the parent has to paint over them.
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
  // WM_ENABLE goes out only on a real change. The return below uses the saved wasEnabled rather
  // than place, as the handler may change the list of windows.
  if (wasEnabled != place->enabled) SendMessageW(hWnd, WM_ENABLE, place->enabled ? 1 : 0, 0);
  // The result tells whether the window was disabled before: TRUE when it was, FALSE when it was
  // enabled.
  return wasEnabled ? FALSE : TRUE;
}

BOOL IsWindowEnabled(HWND hWnd) {
  const Place* place = TheDesktop().Find(hWnd);
  return place != nullptr && place->enabled ? TRUE : FALSE;
}

void FitTopLevelWindows() {
  Desktop& desktop = TheDesktop();
  // Handles are collected first because the calls below run window procedures, which may create or
  // destroy windows and so change the list while it is being walked.
  std::vector<HWND> filling;
  std::vector<HWND> placed;
  for (const Place& place : desktop.places) {
    if (place.parent == nullptr) (place.fillsScreen ? filling : placed).push_back(place.hWnd);
  }
  // Each of these windows is repainted, but gets WM_SIZE only when its size differs from the
  // screen's.
  for (HWND hWnd : filling) MoveWindow(hWnd, 0, 0, desktop.ScreenWidth(), desktop.ScreenHeight(), TRUE);
  for (HWND hWnd : placed) {
    // A procedure run earlier in either loop may have destroyed this window.
    if (IsWindow(hWnd)) SendMessageW(hWnd, WM_CANCELMODE, 0, 0);
  }
}

/*
 * Looks windows up in the desktop's list of places and answers what depends on the chain of
 * parents (visibility, screen position, top-level owner) by walking upwards through Find until it
 * returns null.
 */
#include "platform/win/desktop_state.h"

#include <algorithm>

#include "platform/win/last_error.h"

namespace {

// Default size of top-level windows before a native window is attached.
constexpr int32_t NoScreenWidth = 480;
constexpr int32_t NoScreenHeight = 640;

}  // namespace

// The pointer goes into the places vector, so adding or erasing a place can leave it dangling;
// look the window up again after either.
Place* Desktop::Find(HWND hWnd) {
  const auto found = std::find_if(places.begin(), places.end(), [hWnd](const Place& p) { return p.hWnd == hWnd; });
  return found == places.end() ? nullptr : &*found;
}

int32_t Desktop::ScreenWidth() const { return screen ? screen->ClientWidth() : NoScreenWidth; }
int32_t Desktop::ScreenHeight() const { return screen ? screen->ClientHeight() : NoScreenHeight; }

bool Desktop::IsShown(const Place& place) {
  for (const Place* p = &place; p != nullptr; p = p->parent ? Find(p->parent) : nullptr) {
    if (!p->visible) return false;
  }
  return true;
}

// Offsets add up along the parents: a child at (10, 20) in a top-level window at (5, 5) gets left
// 15 and top 25.
WINRECT Desktop::ScreenRectOf(const Place& place) {
  int32_t left = 0;
  int32_t top = 0;
  for (const Place* p = &place; p != nullptr; p = Find(p->parent)) {
    left += p->x;
    top += p->y;
  }
  return {left, top, left + place.width, top + place.height};
}

Desktop& TheDesktop() {
  static Desktop& desktop = *new Desktop;  // windows are still destroyed during static destruction
  return desktop;
}

BOOL InvalidWindow() {
  SetLastError(ERROR_INVALID_WINDOW_HANDLE);
  return FALSE;
}

HWND TopLevelOf(HWND hWnd) {
  Desktop& desktop = TheDesktop();
  for (Place* place = desktop.Find(hWnd); place != nullptr; place = desktop.Find(place->parent)) {
    if (place->parent == nullptr) return place->hWnd;
  }
  return nullptr;
}

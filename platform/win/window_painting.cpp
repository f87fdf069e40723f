// Which windows must be painted again, and in which order.
#include <algorithm>

#include "platform/win/desktop_state.h"
#include "platform/win/messages.h"
#include "platform/win/window.h"

namespace {

bool Overlap(const WINRECT& a, const WINRECT& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

WINRECT Union(const WINRECT& a, const WINRECT& b) {
  return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
}

}  // namespace

BOOL InvalidateRect(HWND hWnd, const WINRECT* /*lpRect*/, BOOL bErase) {
  Desktop& desktop = TheDesktop();
  const Place* target = desktop.Find(hWnd);
  if (target == nullptr) return InvalidWindow();
  // Painting a window draws over every window painted after it where the two meet, so those are
  // painted again as well, and in turn whatever lies over them.
  bool reached = false;
  WINRECT repainted{};
  desktop.VisitInPaintingOrder(nullptr, [&](Place& place) {
    const WINRECT area = desktop.ScreenRectOf(place);
    if (place.hWnd == hWnd) {
      reached = true;
      repainted = area;
    } else if (!reached || !Overlap(area, repainted)) {
      return false;
    } else {
      repainted = Union(repainted, area);
    }
    place.invalid = true;
    place.erase = place.erase || bErase;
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
  place->invalid = false;
  place->erase = false;
  return TRUE;
}

BOOL EndPaint(HWND /*hWnd*/, const PAINTSTRUCT* /*lpPaint*/) { return TRUE; }

HWND FindWindowToPaint() {
  Desktop& desktop = TheDesktop();
  HWND found = nullptr;
  desktop.VisitInPaintingOrder(nullptr, [&](Place& place) {
    if (place.invalid && desktop.IsShown(place)) found = place.hWnd;
    return found != nullptr;
  });
  return found;
}

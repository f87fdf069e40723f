#pragma once

// Internal to the window layer: the state behind desktop.h, shared by the files that each do one
// of its jobs (geometry and visibility, focus and capture, invalidation and painting, native
// event dispatch).
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/win/desktop.h"

struct Place {
  HWND hWnd;
  HWND parent;
  int32_t x, y, width, height;  // within the parent's client area, or on the screen
  bool visible;
  // Made with CW_USEDEFAULT as a top-level window: it covers the screen whatever its size.
  bool fillsScreen = false;
  bool enabled = true;
  bool invalid = false;
  bool erase = false;
};

struct Desktop {
  std::vector<Place> places;  // in creation order
  HWND focus = nullptr;
  HWND active = nullptr;
  HWND capture = nullptr;
  uint32_t modifiers = 0;
  std::unique_ptr<NativeScreen> screen;

  Place* Find(HWND hWnd);
  int32_t ScreenWidth() const;
  int32_t ScreenHeight() const;
  bool IsShown(const Place& place);
  // The client area on the screen.
  WINRECT ScreenRectOf(const Place& place);

  // Painting order: every top-level window in creation order, each followed by its descendants.
  // Stops at the first place for which visit returns true, and returns true then.
  template <class Visit>
  bool VisitInPaintingOrder(HWND parent, Visit&& visit) {
    for (Place& place : places) {
      if (place.parent != parent) continue;
      if (visit(place)) return true;
      if (VisitInPaintingOrder(place.hWnd, visit)) return true;
    }
    return false;
  }
};

Desktop& TheDesktop();
BOOL InvalidWindow();
HWND TopLevelOf(HWND hWnd);
// Every top-level window that fills the screen sized to it. The others (a popup menu) were placed
// on the screen as it was: each is sent WM_CANCELMODE, which ends it, as a desktop's menus end
// when their window changes size.
void FitTopLevelWindows();

// The first child of a window, or null.
HWND FindChildWindow(HWND hWnd);
// The window's place is forgotten as it is destroyed.
void ForgetWindowPlace(HWND hWnd);
// The first window due for painting, in painting order; null when none is.
HWND FindWindowToPaint();
// Turns one event of the native window into messages.
void DispatchNativeEvent(const NativeEvent& event);

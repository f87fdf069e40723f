#pragma once

#include <cstdint>

#include "platform/win/native_screen.h"

// Where the first window may go: the desktop's usable area (the screen less its panels) and the
// frame the window manager draws around the window, all in the desktop's units.
struct Desk {
  int32_t usableX = 0;
  int32_t usableY = 0;
  int32_t usableWidth = 0;  // zero when the desktop cannot say
  int32_t usableHeight = 0;
  int32_t frameLeft = 0;  // zero until the window manager has framed the window
  int32_t frameRight = 0;
  int32_t frameTop = 0;
  int32_t frameBottom = 0;
};

struct WindowPlace {
  int32_t x = 0;  // the client's top-left corner, in the desktop's units
  int32_t y = 0;
  int32_t width = 0;
  int32_t height = 0;

  bool operator==(const WindowPlace&) const = default;
};

// The size of the first window's client, framed, in the usable area: the phone's size (width x
// height, upright) at the largest whole zoom that fits. Where even the phone's size does not fit,
// the largest window no bigger than the phone whose client still holds the picture upright, else
// lying (the phone turned); else as much of the phone's size as fits. The soft-key bar is at the
// window's bottom, so a window that fits shows it. The phone's size when the desk is unknown.
WindowPlace FirstWindowSize(int32_t width, int32_t height, const ZoomLimits& limits, const Desk& desk);

// The window's least size, framed, in the usable area: the one asked for, or less where the
// screen has less room, so that even a window at its least size lies whole on the screen, with the
// soft-key bar at its bottom. The size asked for when the desk is unknown.
WindowPlace LeastWindowSize(int32_t minWidth, int32_t minHeight, const Desk& desk);

// A window of that size centred, framed, in the usable area; its top-left corner first where it
// is larger.
WindowPlace CentredOnDesk(int32_t width, int32_t height, const Desk& desk);

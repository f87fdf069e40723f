#pragma once

#include <cstdint>

#include "platform/win/native_screen.h"

// How much of a room of pixels the phone's screen may take: the one rule that the desktop's first
// window and the browser page's picture share, so that both give the same zoom for the same pixels.

// The largest whole zoom at which room holds the phone's screen (phoneWidth x phoneHeight, each of
// its pixels zoom x zoom of the room's); 0 when even zoom 1 does not.
int32_t PhoneScreenZoom(int32_t roomWidth, int32_t roomHeight, int32_t phoneWidth, int32_t phoneHeight);

struct ScreenSize {
  int32_t width = 0;
  int32_t height = 0;

  bool operator==(const ScreenSize&) const = default;
};

// For a room that does not hold the phone's screen (upright, phoneWidth x phoneHeight) even at zoom
// 1: the largest screen no bigger than the phone whose client still holds the picture upright, else
// lying (the phone turned, no taller than the bar above a square client, so that the client stays
// lying); else as much of the phone's upright screen as fits.
ScreenSize SmallScreenSize(int32_t roomWidth, int32_t roomHeight, int32_t phoneWidth, int32_t phoneHeight,
                           const ZoomLimits& limits);

#pragma once

#include <cstdint>

#include "platform/win/native_screen.h"

// How the program's frame maps onto the native window. The frame is the window divided by a
// whole-number zoom, the largest that still leaves the program the client its picture needs;
// each frame pixel becomes a sharp square, zoom times the display's own density factor on a
// side (a high-density display's drawable has more pixels than the desktop's units measure).
// What is left over, less than one frame pixel on each axis, is a black margin around the
// centred frame.
struct Scaling {
  int32_t scale = 1;    // drawable pixels per frame pixel: the zoom times the density factor
  int32_t zoom = 1;     // the whole-number zoom alone
  int32_t offsetX = 0;  // the black margin at the left and at the top, in drawable pixels
  int32_t offsetY = 0;
  int32_t frameWidth = 0;  // the client area in frame pixels
  int32_t frameHeight = 0;

  // Without limits the frame is not magnified beyond the display's density.
  static Scaling For(int32_t windowWidth, int32_t windowHeight, int32_t drawableWidth, int32_t drawableHeight,
                     const ZoomLimits& limits = {});
  // A picture counted in the device's own pixels alone (a browser page's canvas): width x height of
  // them, magnified by the largest whole zoom at which the frame still holds the phone's screen
  // (phoneWidth x phoneHeight upright, turned where the room is not taller than wide), as the
  // desktop's first window is. Where even zoom 1 does not hold it, a frame of the desktop's
  // small-screen size, centred.
  static Scaling ForPhoneScreen(int32_t width, int32_t height, int32_t phoneWidth, int32_t phoneHeight,
                                const ZoomLimits& limits);

  // A point in the desktop's units (mouse and touch positions) in frame pixels; a point in the
  // margin lies outside the frame.
  int32_t FrameX(int32_t windowX) const;
  int32_t FrameY(int32_t windowY) const;

  int32_t windowWidth = 0;
  int32_t windowHeight = 0;
  int32_t drawableWidth = 0;
  int32_t drawableHeight = 0;
};

// The largest whole zoom at which width x height pixels, divided by it (whole pixels) and less
// the bar, still give a client that holds the picture in the orientation that client has; 1 when
// none does.
int32_t ChooseZoom(int32_t width, int32_t height, const ZoomLimits& limits);

// Whether width x height pixels, divided by zoom (whole pixels) and less the bar, give a client that
// holds the picture in the orientation that client has; a square client counts as lying, as the
// layout has it.
bool HoldsThePicture(int32_t width, int32_t height, int32_t zoom, const ZoomLimits& limits);

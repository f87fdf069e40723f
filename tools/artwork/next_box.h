#pragma once

#include "tools/artwork/canvas.h"
#include "tools/artwork/image8.h"

// The NEXT box is laid over the picture in two steps: the mask is ANDed in, blackening all but
// its white square (the window), then the frame is ORed in. So the frame must be black wherever
// the window should show what lies beneath, and shows exactly as drawn everywhere else.
inline constexpr int kNextBoxSize = 150;
inline constexpr int kNextWindowFirst = 25;  // the window's first and last pixel, both axes
inline constexpr int kNextWindowLast = 124;

// Bitmap 141: white on the window (25..124 in both axes, inclusive), black elsewhere.
Image8 DrawNextMask();

// Bitmap 142: a light bevelled frame with NEXT in yellow in its top band, its edge on the window's
// outermost ring and black inside it.
Canvas DrawNextFrame();

#pragma once

#include <cstdint>

#include "platform/gdi/dib_section.h"

struct BlitArea {
  int32_t x;
  int32_t y;
  int32_t width;
  int32_t height;
};

// The block transfer under BitBlt and StretchBlt: each destination pixel of the area `to` takes
// the source pixel of `from` nearest to its centre, converted to the destination's format, and
// combined with what the destination holds by the raster operation (SRCCOPY, SRCAND, SRCPAINT)
// on the destination's pixel values. Only pixels that lie inside both bitmaps are touched.
// Returns false, changing nothing, for another operation or an area without pixels.
bool Blit(DibSection& destination, const BlitArea& to, const DibSection& source, const BlitArea& from, uint32_t rop);

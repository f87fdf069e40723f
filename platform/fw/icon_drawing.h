#pragma once

#include <cstdint>
#include <span>

#include "platform/gdi/dib_section.h"

// Draws a 32-bit bitmap file with alpha (an icon's picture) with its top-left corner at (x, y),
// each pixel mixed over what lies beneath by its alpha. Anything that is not such a file, or
// lies outside the bitmap, draws nothing.
void DrawIcon(DibSection& target, int32_t x, int32_t y, std::span<const uint8_t> bmpFile);

#pragma once

#include <cstdint>
#include <vector>

#include "tools/artwork/image8.h"

// Whole BMP files (file header onwards), uncompressed, rows stored bottom-up and padded to four
// bytes, resolution 72 dpi.

// BITMAPINFOHEADER, 24 bits per pixel; alpha is dropped.
std::vector<uint8_t> EncodeBmp24(const Image8& image);

// BITMAPINFOHEADER, 4 bits per pixel (the left pixel of a byte in its high half) and a table of
// 16 colours.
std::vector<uint8_t> EncodeBmp4(const IndexedImage& image);

// BITMAPV4HEADER with BI_BITFIELDS: 32 bits per pixel, stored B, G, R, A in memory order, that is
// the masks red 0x00FF0000, green 0x0000FF00, blue 0x000000FF and alpha 0xFF000000; the alpha is
// straight (not premultiplied) and the colour space is sRGB.
std::vector<uint8_t> EncodeBmp32(const Image8& image);

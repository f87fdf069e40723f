#pragma once

#include <cstdint>
#include <vector>

#include "tools/bmp-to-png/bmp_reader.h"

// The whole PNG file of an image: 8 bits per channel, RGBA when the BMP carried an alpha channel
// (a 32-bit image with an alpha mask), RGB otherwise. No ancillary chunks, so the same image
// always gives the same bytes.
std::vector<uint8_t> EncodePng(const BmpImage& image);

#pragma once

#include <cstdint>
#include <span>

// Artwork compiled into the executable, looked up by id as the program's resource tables name it.
// Each bitmap is the whole content of an uncompressed BMP file (BITMAPFILEHEADER onwards).

// The bytes of bitmap resource id (132, 133, 141, 142); empty when there is no such bitmap.
std::span<const uint8_t> FindBitmapResource(uint16_t id);

// The bytes of icon id (128) drawn at size x size pixels (48, 32, 16) as a 32-bit BMP with
// alpha; empty when there is no such icon or size.
std::span<const uint8_t> FindIconResource(uint16_t id, int size);

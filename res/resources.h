#pragma once

#include <cstdint>
#include <span>

// Artwork compiled into the executable, looked up by id as the program's resource tables name it.
// Each bitmap is the whole content of an uncompressed BMP file (BITMAPFILEHEADER onwards).

// The bytes of bitmap resource id (132, 133, 141, 142, 150, 151); empty when there is no such bitmap.
std::span<const uint8_t> FindBitmapResource(uint16_t id);

// The bytes of icon id (128) drawn at size x size pixels (48, 32, 16) as a 32-bit BMP with
// alpha; empty when there is no such icon or size. The layout: a BITMAPV4HEADER with BI_BITFIELDS
// and the masks red 0x00FF0000, green 0x0000FF00, blue 0x000000FF, alpha 0xFF000000 (bytes B, G,
// R, A in memory), straight (not premultiplied) alpha, rows bottom-up. SDL_LoadBMP_RW reads it as
// ARGB8888 with its alpha.
std::span<const uint8_t> FindIconResource(uint16_t id, int size);

#pragma once

#include <array>
#include <cstdint>

#include "tools/artwork/image8.h"

// The classic 16-colour VGA table, the one the game's 4-bit surfaces use by default.
std::array<Rgba8, 16> VgaPalette();

enum VgaIndex : uint8_t { kVgaBlack = 0, kVgaDarkRed = 1, kVgaWhite = 15 };

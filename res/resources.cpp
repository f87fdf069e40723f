#include "res/resources.h"

std::span<const uint8_t> FindBitmapResource(uint16_t) { return {}; }

std::span<const uint8_t> FindIconResource(uint16_t, int) { return {}; }

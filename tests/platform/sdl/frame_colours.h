#pragma once

#include <cstdint>

// Colours of the frames the screen tests show, in the frame's 5-6-5 pixels.
inline constexpr uint16_t Green = 0x07E0, Magenta = 0xF81F, Grey = 0x8410, White = 0xFFFF, Black = 0;

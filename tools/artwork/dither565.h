#pragma once

#include "tools/artwork/canvas.h"
#include "tools/artwork/image8.h"

// The game shows the background through 16-bit surfaces (5 bits red, 6 green, 5 blue). A smooth
// night sky cut to those few levels would show broad steps, so the picture is diffused onto the
// 16-bit levels here, once, and every stored colour is one the game can show unchanged: each
// component is a 5- or 6-bit level widened by repeating its top bits (levels 0 and 31 give 0 and
// 255), so narrowing by truncation or by rounding both give the level back.
Image8 ToImage8Dithered565(const Canvas& canvas);

#pragma once

#include <cstdint>

#include "platform/gdi/dib_section.h"

// A solid line one pixel wide from `from` towards `to`, the end point itself not drawn, storing
// value in every pixel of it that lies inside the bitmap.
void DrawLine(DibSection& dib, POINT from, POINT to, uint32_t value);

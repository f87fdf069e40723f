#pragma once

#include <span>

#include "platform/gdi/font.h"
#include "platform/gdi/pen.h"

inline constexpr int GreyPenCount = 8;

// Pen k (0..7): solid, one pixel, grey level 32 k; none is white. The well's bevel is drawn with them.
void CreateGreyPens(std::span<CPen, GreyPenCount> pens);

// The one font of every text on screen: 24 pixels from ascent to descent, semibold Tahoma (or its
// stand-in), anti-aliased.
LOGFONT TextFontDescription();

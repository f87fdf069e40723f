#pragma once

#include <cstdint>
#include <vector>

#include "platform/fw/resources.h"
#include "platform/gdi/font.h"
#include "platform/gdi/gdi_types.h"

// Dialog units to pixels by the dialog font's metrics: a horizontal unit is a quarter of the
// font's average character width, a vertical unit an eighth of its height.
struct DialogBaseUnits {
  int32_t x = 4;
  int32_t y = 8;

  static DialogBaseUnits Of(const CFont& font);
  int32_t ToPixelsX(int32_t units) const { return (units * x + 2) / 4; }
  int32_t ToPixelsY(int32_t units) const { return (units * y + 4) / 8; }
};

// Where the template's items lie in the dialog's client area, below its title bar.
std::vector<RECT> LayOutItems(const DialogTemplate& dialog, const DialogBaseUnits& units, int32_t top);

// The left-aligned statics of the laid-out items made to show their text whole in a client area
// `clientWidth` wide, as drawn in `font`: each spans from its left to as far from the client's
// right edge (never past it), and is as tall as the lines its text wraps into there, at least its
// own height; the items below a static that grew move down as far as it grew.
void FitStaticTexts(const DialogTemplate& dialog, const CFont& font, int32_t clientWidth, std::vector<RECT>& rects);

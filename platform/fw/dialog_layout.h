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

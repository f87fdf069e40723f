/*
 * Sets up the grey pens and describes the text font for the drawing code.
 */
#include "render/pens_and_font.h"

#include <cwchar>

void CreateGreyPens(std::span<CPen, GreyPenCount> pens) {
  for (std::size_t k = 0; k < pens.size(); ++k) {
    // With eight pens k ends at 7 and the level at 224, which fits the byte; k = 8 would wrap to
    // 0.
    const auto level = static_cast<uint8_t>(32 * k);
    pens[k].CreatePen(PS_SOLID, 1, RGB(level, level, level));
  }
}

LOGFONT TextFontDescription() {
  LOGFONT font;
  font.lfHeight = 24;
  font.lfWidth = 0;
  font.lfEscapement = 0;
  font.lfOrientation = 0;
  font.lfWeight = 600;
  font.lfItalic = 0;
  font.lfUnderline = 0;
  font.lfStrikeOut = 0;
  font.lfCharSet = ANSI_CHARSET;
  font.lfOutPrecision = OUT_DEFAULT_PRECIS;
  font.lfClipPrecision = CLIP_DEFAULT_PRECIS;
  font.lfQuality = ANTIALIASED_QUALITY;
  font.lfPitchAndFamily = FF_MODERN | DEFAULT_PITCH;
  std::wcsncpy(font.lfFaceName, L"Tahoma", std::size(font.lfFaceName) - 1);
  return font;
}

#include "platform/gdi/text.h"

#include <algorithm>

#include "platform/gdi/colour_conversion.h"

namespace {

uint8_t Mix(uint8_t ink, uint8_t paper, unsigned coverage) {
  return static_cast<uint8_t>((ink * coverage + paper * (255 - coverage) + 127) / 255);
}

COLORREF Blend(COLORREF ink, COLORREF paper, unsigned coverage) {
  return RGB(Mix(GetRValue(ink), GetRValue(paper), coverage), Mix(GetGValue(ink), GetGValue(paper), coverage),
             Mix(GetBValue(ink), GetBValue(paper), coverage));
}

// Clip is the part of the rectangle inside the bitmap.
void DrawGlyph(DibSection& dib, const Glyph& glyph, int32_t originX, int32_t originY, const RECT& clip, COLORREF ink) {
  const int32_t firstRow = std::max(0, clip.top - originY);
  const int32_t endRow = std::min(glyph.height, clip.bottom - originY);
  const int32_t firstColumn = std::max(0, clip.left - originX);
  const int32_t endColumn = std::min(glyph.width, clip.right - originX);
  const bool fast565 = dib.BitsPerPixel() == 16;
  const uint32_t solid = dib.ValueOf(ink);
  for (int32_t row = firstRow; row < endRow; ++row) {
    const uint8_t* coverage = glyph.coverage.data() + static_cast<std::ptrdiff_t>(row) * glyph.width;
    const int32_t y = originY + row;
    for (int32_t column = firstColumn; column < endColumn; ++column) {
      const unsigned amount = coverage[column];
      if (amount == 0) continue;
      const int32_t x = originX + column;
      if (fast565) {
        uint16_t& pixel = reinterpret_cast<uint16_t*>(dib.Row(y))[x];
        pixel = amount == 255 ? static_cast<uint16_t>(solid) : PackRgb565(Blend(ink, ColourOfRgb565(pixel), amount));
        continue;
      }
      dib.SetValue(x, y, amount == 255 ? solid : dib.ValueOf(Blend(ink, dib.ColourOf(dib.GetValue(x, y)), amount)));
    }
  }
}

}  // namespace

int32_t DrawTextLine(DibSection& dib, const CFont& font, std::wstring_view text, const RECT& rect,
                     const TextStyle& style) {
  if (!font.IsCreated()) return 0;
  int32_t width = 0;
  for (wchar_t character : text) width += font.GlyphOf(character).advance;
  const int32_t left = (style.format & DT_CENTER) != 0 ? (rect.left + rect.right - width) / 2 : rect.left;
  const int32_t baseline = rect.top + font.Ascent();

  const RECT clip{std::max(rect.left, 0), std::max(rect.top, 0), std::min(rect.right, dib.Width()),
                  std::min(rect.bottom, dib.Height())};
  if (clip.left >= clip.right || clip.top >= clip.bottom) return font.Height();
  if (style.bkMode == OPAQUE) {
    dib.FillRect(RECT{std::max(left, clip.left), clip.top, std::min(left + width, clip.right),
                   std::min(rect.top + font.Height(), clip.bottom)},
                 dib.ValueOf(style.bkColour));
  }
  int32_t penX = left;
  for (wchar_t character : text) {
    const Glyph& glyph = font.GlyphOf(character);
    DrawGlyph(dib, glyph, penX + glyph.left, baseline - glyph.top, clip, style.colour);
    penX += glyph.advance;
  }
  dib.Changed();
  return font.Height();
}

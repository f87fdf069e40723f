/*
 * Draws one line of text by blending glyph coverage into a bitmap. DrawTextLine places the line,
 * cuts its rectangle to the bitmap, fills the cell in OPAQUE mode, then moves a pen along the
 * characters and passes each glyph that overlaps the clip to DrawGlyph. DrawGlyph blends 16-bit
 * pixels in packed form and other depths channel by channel, both over the pixels
 * ForEachCoveredPixel yields.
 */
#include "platform/gdi/text.h"

#include <algorithm>

#include "platform/gdi/colour_conversion.h"
#include "platform/gdi/word_wrap.h"

namespace {

uint8_t Mix(uint8_t ink, uint8_t paper, unsigned coverage) {
  // Adding 127 before the division rounds to nearest: ink 200 over paper 100 at coverage 128 gives
  // 38427 / 255 = 150.
  return static_cast<uint8_t>((ink * coverage + paper * (255 - coverage) + 127) / 255);
}

COLORREF Blend(COLORREF ink, COLORREF paper, unsigned coverage) {
  return RGB(Mix(GetRValue(ink), GetRValue(paper), coverage), Mix(GetGValue(ink), GetGValue(paper), coverage),
             Mix(GetBValue(ink), GetBValue(paper), coverage));
}

// 5-6-5 blending without unpacking: the three fields spread over a 32-bit word with room between
// them, so that one multiplication scales all three; 33 levels of coverage.
class Blend565 {
 public:
  explicit Blend565(COLORREF ink) : m_ink(Spread(PackRgb565(ink))) {}
  uint16_t operator()(uint16_t paper, unsigned coverage) const {
    // Maps coverage 0..255 to 0..32: 255 becomes 32, the full ink, while 1 to 3 become 0 and leave
    // the paper as it is.
    const uint32_t alpha = (coverage + 4) >> 3;
    const uint32_t under = Spread(paper);
    // Where ink is darker than paper the subtraction wraps, which is harmless: the shift spoils
    // only bits 27 and up, adding under undoes the wrap below them, and Fields ends at bit 26.
    const uint32_t mixed = ((((m_ink - under) * alpha) >> 5) + under) & Fields;
    return static_cast<uint16_t>(mixed | mixed >> 16);
  }

 private:
  // Blue stays in bits 0-4 and red in 11-15, while green moves to 21-26; each has at least five
  // free bits above it for the multiplication by up to 32.
  static constexpr uint32_t Fields = 0x07E0F81F;
  static uint32_t Spread(uint16_t value) { return (value | uint32_t{value} << 16) & Fields; }
  uint32_t m_ink;
};

// Calls plot(x, y, coverage) for each pixel of the glyph at origin that it covers at all and that
// lies inside clip, the part of the text's rectangle inside the bitmap.
template <typename Plot>
void ForEachCoveredPixel(const Glyph& glyph, int32_t originX, int32_t originY, const RECT& clip, Plot plot) {
  // Clipping happens once here, in glyph coordinates, so the loops need no bounds test: with
  // clip.top 0 and originY -3, drawing starts at row 3.
  const int32_t firstRow = std::max(0, clip.top - originY);
  const int32_t endRow = std::min(glyph.height, clip.bottom - originY);
  const int32_t firstColumn = std::max(0, clip.left - originX);
  const int32_t endColumn = std::min(glyph.width, clip.right - originX);
  for (int32_t row = firstRow; row < endRow; ++row) {
    const uint8_t* coverage = glyph.coverage.data() + static_cast<std::ptrdiff_t>(row) * glyph.width;
    for (int32_t column = firstColumn; column < endColumn; ++column) {
      if (coverage[column] != 0) plot(originX + column, originY + row, unsigned{coverage[column]});
    }
  }
}

void DrawGlyph(DibSection& dib, const Glyph& glyph, int32_t originX, int32_t originY, const RECT& clip, COLORREF ink) {
  const uint32_t solid = dib.ValueOf(ink);
  if (dib.BitsPerPixel() == 16) {
    const Blend565 blend(ink);
    ForEachCoveredPixel(glyph, originX, originY, clip, [&](int32_t x, int32_t y, unsigned coverage) {
      uint16_t& pixel = reinterpret_cast<uint16_t*>(dib.Row(y))[x];
      pixel = coverage == 255 ? static_cast<uint16_t>(solid) : blend(pixel, coverage);
    });
    return;
  }
  ForEachCoveredPixel(glyph, originX, originY, clip, [&](int32_t x, int32_t y, unsigned coverage) {
    dib.SetValue(x, y, coverage == 255 ? solid : dib.ValueOf(Blend(ink, dib.ColourOf(dib.GetValue(x, y)), coverage)));
  });
}

}  // namespace

int32_t DrawTextLine(DibSection& dib, const CFont& font, std::wstring_view text, const RECT& rect,
                     const TextStyle& style) {
  if (!font.IsCreated()) return 0;
  // Positions in 64 bits: a rectangle anywhere in the coordinate range only clips the text away.
  const int64_t width = TextWidth(font, text);
  // Text wider than the rectangle gets a left edge outside it and loses the same amount on both
  // sides: width 140 in 0..100 starts at -20.
  const int64_t left = (style.format & DT_CENTER) != 0 ? (int64_t{rect.left} + rect.right - width) / 2 : rect.left;
  const int64_t baseline = int64_t{rect.top} + font.Ascent();

  const RECT clip{std::max(rect.left, 0), std::max(rect.top, 0), std::min(rect.right, dib.Width()),
                  std::min(rect.bottom, dib.Height())};
  // Nothing is visible, but the caller still gets the line height. The clamps below also need low
  // <= high, which this check guarantees.
  if (clip.left >= clip.right || clip.top >= clip.bottom) return font.Height();
  if (style.bkMode == OPAQUE) {
    const auto within = [](int64_t value, int32_t low, int32_t high) {
      return static_cast<int32_t>(std::clamp<int64_t>(value, low, high));
    };
    dib.FillRect(RECT{within(left, clip.left, clip.right), clip.top, within(left + width, clip.left, clip.right),
                      within(baseline - font.Ascent() + font.Height(), clip.top, clip.bottom)},
                 dib.ValueOf(style.bkColour));
  }
  int64_t penX = left;
  for (wchar_t character : text) {
    const Glyph& glyph = font.GlyphOf(character);
    const int64_t originX = penX + glyph.left;
    const int64_t originY = baseline - glyph.top;
    // The narrowing casts below rely on this test: an origin that passes it lies within a glyph's
    // size of the clip.
    if (originX < clip.right && originX + glyph.width > clip.left && originY < clip.bottom &&
        originY + glyph.height > clip.top) {
      DrawGlyph(dib, glyph, static_cast<int32_t>(originX), static_cast<int32_t>(originY), clip, style.colour);
    }
    penX += glyph.advance;
  }
  dib.Changed();
  return font.Height();
}

/*
 * Checks fonts and DrawText by drawing text and measuring the pixels that land, instead of
 * comparing with stored pictures. InkOf reduces a canvas to a bounding box and pixel counts, which
 * the tests hold against the rectangle, alignment, background mode and bitmap depth. Limits are
 * mostly ranges, since exact glyph shapes depend on the font. UseTestFonts selects the set of
 * faces before a font is created from it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cwchar>

#include "platform/gdi/colour_conversion.h"
#include "test_bitmap.h"
#include "tests/support/test_fonts.h"

namespace {

// Describes a font with a cell 24 pixels high. Other tests count on that number as DrawText's
// result and as the height of an opaque background.
LOGFONT PanelFont(const wchar_t* face = L"Tahoma") {
  LOGFONT font;
  font.lfHeight = 24;
  font.lfWeight = 600;
  font.lfQuality = ANTIALIASED_QUALITY;
  font.lfPitchAndFamily = FF_MODERN | DEFAULT_PITCH;
  std::wcsncpy(font.lfFaceName, face, std::size(font.lfFaceName) - 1);
  return font;
}

// The box around every pixel that differs from the background.
struct Ink {
  // The box starts inside out, so the first pixel found sets all four sides through min and max.
  // With no ink it stays that way, so it has meaning only when pixels is above 0.
  RECT box{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
  int pixels = 0;
  int solid = 0;  // pixels in exactly the text colour
};

// Both colours are raw values in the canvas's own format, so callers convert them first, with
// PackRgb565 for 16-bit canvases. Blended edge pixels count in pixels but not in solid.
Ink InkOf(const TestBitmap& canvas, uint32_t background, uint32_t text) {
  Ink ink;
  for (int32_t y = 0; y < canvas.Dib().Height(); ++y) {
    for (int32_t x = 0; x < canvas.Dib().Width(); ++x) {
      const uint32_t value = canvas.Value(x, y);
      if (value == background) continue;
      ++ink.pixels;
      ink.solid += value == text ? 1 : 0;
      // Right and bottom lie one past the last pixel: a single pixel at (3, 2) gives {3, 2, 4, 3}.
      ink.box = {std::min(ink.box.left, x), std::min(ink.box.top, y), std::max(ink.box.right, x + 1),
                 std::max(ink.box.bottom, y + 1)};
    }
  }
  return ink;
}

// Gives each test a fresh 300 x 100 canvas set up for transparent yellow text, while one font is
// made once and shared by the suite.
class Text : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    ASSERT_TRUE(UseTestFonts("game-faces.conf"));
    font = std::make_unique<CFont>();
    const LOGFONT description = PanelFont();
    ASSERT_TRUE(font->CreateFontIndirect(&description));
  }
  static void TearDownTestSuite() { font.reset(); }

  Text() : canvas(300, 100, 16) {
    canvas.dc.SelectObject(font.get());
    canvas.dc.SetBkMode(TRANSPARENT);
    canvas.dc.SetTextColor(yellow);
  }
  // This body runs before canvas is destroyed, so the context lets go of the shared font while
  // both still exist.
  ~Text() override { canvas.dc.SelectObject(static_cast<CFont*>(nullptr)); }

  static inline std::unique_ptr<CFont> font;
  static constexpr COLORREF yellow = RGB(255, 255, 0);
  TestBitmap canvas;
};

TEST_F(Text, APositiveHeightIsTheCellHeight) {
  EXPECT_EQ(font->Height(), 24);
  // The ascent is the part of the cell above the baseline, so it takes most of the 24 rows but
  // must leave some for descenders.
  EXPECT_GT(font->Ascent(), 16);
  EXPECT_LT(font->Ascent(), 24);
}

TEST_F(Text, IsCentredHorizontallyAtTheTopOfTheRectangle) {
  const RECT rect{20, 30, 170, 130};
  // A count of -1 means the text ends at its terminating zero. The result is the height of the
  // text, not the 100 rows of the rectangle.
  EXPECT_EQ(canvas.dc.DrawText(L"Score 000512", -1, &rect, DT_CENTER), 24);
  const Ink ink = InkOf(canvas, 0, PackRgb565(yellow));
  EXPECT_GT(ink.solid, 50) << "most of the text is in its own colour";
  EXPECT_GT(ink.pixels, ink.solid) << "and the edges are blended";
  EXPECT_GE(ink.box.top, 30);
  EXPECT_LE(ink.box.bottom, 30 + 24);
  EXPECT_LE(ink.box.top, 30 + 8) << "the capitals reach up near the cell's top";
  // The middle of the rectangle is (20 + 170) / 2 = 95. The tolerance covers the blank margins
  // that glyphs carry at their sides.
  EXPECT_NEAR((ink.box.left + ink.box.right) / 2.0, 95.0, 3.0);
}

TEST_F(Text, TheWidestPanelTextsFitTheirBars) {
  for (const wchar_t* text : {L"Score 999999", L"Level 20", L"Level 08"}) {
    // Without clearing, the box would span the earlier texts as well as this one.
    canvas.Fill(0);
    const RECT rect{0, 0, 300, 100};
    canvas.dc.DrawText(text, -1, &rect, DT_CENTER);
    const Ink ink = InkOf(canvas, 0, PackRgb565(yellow));
    EXPECT_LT(ink.box.right - ink.box.left, 146) << "inside the bar's borders: " << ink.box.right - ink.box.left;
  }
}

TEST_F(Text, StartsAtTheLeftEdgeWithoutCentring) {
  const RECT rect{40, 0, 300, 100};
  canvas.dc.DrawText(L"Level 07", -1, &rect, DT_LEFT);
  const Ink ink = InkOf(canvas, 0, PackRgb565(yellow));
  EXPECT_GE(ink.box.left, 40);
  // A glyph may keep a small blank margin on its left, so the ink can start a few pixels in.
  EXPECT_LE(ink.box.left, 43);
}

TEST_F(Text, IsClippedToTheRectangle) {
  // The rectangle is only 40 x 10, smaller than the text in both directions, so the centred text
  // would spill over both sides and the bottom.
  const RECT rect{100, 10, 140, 20};
  canvas.dc.DrawText(L"Press \"Enter\" key to resume", -1, &rect, DT_CENTER);
  const Ink ink = InkOf(canvas, 0, PackRgb565(yellow));
  EXPECT_GT(ink.pixels, 0);
  EXPECT_GE(ink.box.left, 100);
  EXPECT_LE(ink.box.right, 140);
  EXPECT_GE(ink.box.top, 10);
  EXPECT_LE(ink.box.bottom, 20);

  canvas.Fill(0);
  // These also try the ends of the coordinate range. The last rectangle reaches row 1 of the
  // canvas, but text is placed at its top, far above, and its width does not fit a signed 32-bit
  // integer.
  for (const RECT& outside : {RECT{-500, -100, -10, -10}, RECT{INT32_MAX - 9, INT32_MAX - 9, INT32_MAX, INT32_MAX},
                              RECT{INT32_MIN, INT32_MIN, INT32_MAX, 2}}) {
    canvas.dc.DrawText(L"Game Over", -1, &outside, DT_CENTER);
  }
  // The text colour does not matter here, as only the count of non-background pixels is used.
  EXPECT_EQ(InkOf(canvas, 0, 0).pixels, 0) << "each text lies wholly outside the canvas";
}

TEST_F(Text, ACountDrawsThatManyCharacters) {
  const RECT rect{0, 0, 300, 100};
  canvas.dc.DrawText(L"Level 07 and more", 8, &rect, DT_LEFT);
  // A second canvas with the same size, font and colours allows a pixel by pixel comparison,
  // blended edges included.
  TestBitmap expected(300, 100, 16);
  expected.dc.SelectObject(font.get());
  expected.dc.SetBkMode(TRANSPARENT);
  expected.dc.SetTextColor(yellow);
  expected.dc.DrawText(L"Level 07", -1, &rect, DT_LEFT);
  for (int32_t y = 0; y < 100; ++y)
    for (int32_t x = 0; x < 300; ++x) ASSERT_EQ(canvas.Value(x, y), expected.Value(x, y)) << x << "," << y;
  expected.dc.SelectObject(static_cast<CFont*>(nullptr));
}

TEST_F(Text, TransparentKeepsTheBackgroundAndOpaqueFillsTheCell) {
  canvas.Fill(PackRgb565(RGB(0, 0, 255)));
  const RECT rect{0, 0, 300, 100};
  canvas.dc.DrawText(L"Game Over", -1, &rect, DT_CENTER);
  const Ink transparent = InkOf(canvas, PackRgb565(RGB(0, 0, 255)), PackRgb565(yellow));

  canvas.Fill(PackRgb565(RGB(0, 0, 255)));
  canvas.dc.SetBkMode(OPAQUE);
  canvas.dc.SetBkColor(RGB(255, 255, 255));
  canvas.dc.DrawText(L"Game Over", -1, &rect, DT_CENTER);
  // The white background differs from the blue too, so the ink box is now the whole cell, rows 0
  // to 23, rather than the glyphs alone.
  const Ink opaque = InkOf(canvas, PackRgb565(RGB(0, 0, 255)), PackRgb565(yellow));
  EXPECT_EQ(opaque.box.top, 0);
  EXPECT_EQ(opaque.box.bottom, 24);
  EXPECT_GT(opaque.pixels, transparent.pixels * 2);
  EXPECT_EQ(canvas.Value(opaque.box.left + 2, 23), 0xFFFF) << "below the baseline, inside the cell";
  EXPECT_EQ(canvas.Value(opaque.box.left, 0), 0xFFFF);
}

TEST_F(Text, BlendsOverEveryDepth) {
  for (unsigned depth : {4u, 24u}) {
    TestBitmap other(200, 40, depth);
    other.dc.SelectObject(font.get());
    other.dc.SetBkMode(TRANSPARENT);
    other.dc.SetTextColor(RGB(255, 255, 255));
    const RECT rect{0, 0, 200, 40};
    other.dc.DrawText(L"NEXT", -1, &rect, DT_CENTER);
    // ValueOf gives white in the bitmap's own format: entry 15 at 4 bits, 0xFFFFFF at 24. Only
    // full-strength pixels are counted.
    EXPECT_GT(other.Count(other.Dib().ValueOf(RGB(255, 255, 255))), 40) << depth;
    other.dc.SelectObject(static_cast<CFont*>(nullptr));
  }
}

TEST(CFont, StandsInForAMissingFaceAndRefusesAZeroHeight) {
  ASSERT_TRUE(UseTestFonts("game-faces.conf"));
  CFont font;
  LOGFONT description = PanelFont(L"No Such Face Anywhere");
  EXPECT_TRUE(font.CreateFontIndirect(&description));
  EXPECT_EQ(font.Height(), 24);
  description.lfHeight = -20;
  EXPECT_TRUE(font.CreateFontIndirect(&description)) << "a negative height is the em";
  // The cell holds the ascent and descent, which together exceed the em of 20.
  EXPECT_GT(font.Height(), 20);
  description.lfHeight = 0;
  EXPECT_FALSE(font.CreateFontIndirect(&description));
  // The refused call also drops the font that the call before it had made.
  EXPECT_FALSE(font.IsCreated());
}

// Where only the core faces are installed (no condensed face), the text still shows, in
// fontconfig's best bold sans-serif face.
TEST(CFont, TextShowsWithOnlyTheCoreFacesInstalled) {
  ASSERT_TRUE(UseTestFonts("core-faces.conf"));
  CFont font;
  const LOGFONT description = PanelFont();
  ASSERT_TRUE(font.CreateFontIndirect(&description));
  TestBitmap canvas(300, 100, 16);
  canvas.dc.SelectObject(&font);
  canvas.dc.SetBkMode(TRANSPARENT);
  canvas.dc.SetTextColor(RGB(255, 255, 0));
  const RECT rect{0, 0, 300, 100};
  EXPECT_GT(canvas.dc.DrawText(L"Level 07", -1, &rect, DT_CENTER), 0);
  EXPECT_GT(InkOf(canvas, 0, 0).pixels, 50) << "no text was drawn";
  canvas.dc.SelectObject(static_cast<CFont*>(nullptr));
  // Puts the usual faces back for tests that run later in the same process.
  ASSERT_TRUE(UseTestFonts("game-faces.conf"));
}

TEST(CFont, DrawsNothingWhenNoneIsSelected) {
  TestBitmap canvas(50, 30, 16);
  const RECT rect{0, 0, 50, 30};
  EXPECT_EQ(canvas.dc.DrawText(L"Level 01", -1, &rect, DT_CENTER), 0);
  // The canvas starts zeroed, so all 1500 pixels must still be 0.
  EXPECT_EQ(canvas.Count(0), 50 * 30);
}

}  // namespace

/*
 * Checks the four cell tiles pixel by pixel, then the grey pens and the text font. Pixels are
 * compared mostly as 4-bit indices, which mean a colour only through the surface's table, so one
 * test first holds that table to the default one. RingColour and NearestEntry then give the index
 * a ring should have, and separate tests check both against worked values.
 */
#include "render/tiles.h"

#include <gtest/gtest.h>

#include "render/pens_and_font.h"
#include "surface_pixels.h"
#include "tests/support/test_fonts.h"

namespace {

class Tiles : public testing::Test {
 protected:
  // Googletest makes a new fixture object for each test, so the tiles are built anew each time.
  Tiles() { BuildTiles(tiles); }

  // The ring a pixel belongs to: 0 the white border, 1..11 the rings, 12 the centre.
  static int RingOf(int32_t x, int32_t y) { return std::min(std::min(x, 24 - x), std::min(y, 24 - y)); }

  std::array<CDibSurface, TileCount> tiles;
};

TEST_F(Tiles, AreTwentyFivePixelsSquareAtFourBitsWithTheDefaultTable) {
  for (const CDibSurface& tile : tiles) {
    EXPECT_EQ(tile.Description().bmWidth, 25);
    EXPECT_EQ(tile.Description().bmHeight, 25);
    EXPECT_EQ(tile.Description().bmBitsPixel, 4);
    RGBQUAD table[16];
    tile.m_dc.GetDIBColorTable(0, 16, table);
    EXPECT_TRUE(std::equal(table, table + 16, DefaultColorTable().begin()));
  }
}

TEST_F(Tiles, HaveAWhiteBorderRingsOfTheirNearestEntriesAndAnUntouchedCentre) {
  for (std::size_t k = 0; k < tiles.size(); ++k) {
    for (int32_t y = 0; y < 25; ++y) {
      for (int32_t x = 0; x < 25; ++x) {
        const int ring = RingOf(x, y);
        uint32_t expected = 0;  // the centre keeps entry 0 of a new surface
        if (ring == 0) expected = 15;
        // The exact ring colour is seldom in the sixteen-entry table, so the index of the closest
        // entry is expected. Ring 11 is the eight pixels around (12, 12), which alone is ring 12.
        if (ring >= 1 && ring <= 11) expected = NearestEntry(DefaultColorTable(), RingColour(TileBaseColors[k], ring));
        ASSERT_EQ(PixelValue(tiles[k], x, y), expected) << "tile " << k << " at " << x << "," << y;
      }
    }
  }
}

TEST(TileRings, ScaleEachBaseComponentByTwiceTheRingOverTwentyFive) {
  // 255 * 2 * ring / 25 with the fraction dropped: ring 1 gives 20.4, so 20, and ring 11 gives
  // 224.4, so 224.
  const int expected[] = {20, 40, 61, 81, 102, 122, 142, 163, 183, 204, 224};
  for (int ring = 1; ring <= 11; ++ring) {
    EXPECT_EQ(RingColour(RGB(255, 0, 0), ring), RGB(static_cast<uint8_t>(expected[ring - 1]), 0, 0)) << ring;
  }
  EXPECT_EQ(RingColour(TileBaseColors[3], 6), RGB(122, 122, 0)) << "the yellow tile's ring 6";
  EXPECT_EQ(TileBaseColors,
            (std::array<COLORREF, 4>{RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255), RGB(255, 255, 0)}));
}

TEST_F(Tiles, RedRingsOneAndElevenAreBlackAndRed) {
  // With y at 12, the x coordinate up to 12 is the ring number, so these points lie on rings 1, 11
  // and 6.
  EXPECT_EQ(PixelColour(tiles[0], 1, 12), RGB(0, 0, 0)) << "(20, 0, 0) is nearest to black";
  EXPECT_EQ(PixelColour(tiles[0], 11, 12), RGB(255, 0, 0)) << "(224, 0, 0) is nearest to red";
  EXPECT_EQ(PixelColour(tiles[3], 6, 12), RGB(128, 128, 0)) << "(122, 122, 0) is nearest to olive";
  EXPECT_EQ(PixelValue(tiles[2], 12, 12), 0u);
}

TEST_F(Tiles, BuildingAgainMakesTheSameTiles) {
  std::array<CDibSurface, TileCount> again;
  BuildTiles(again);
  // The second call meets surfaces that already hold tiles and must leave the same pixels as a
  // single build.
  BuildTiles(again);
  for (std::size_t k = 0; k < tiles.size(); ++k)
    for (int32_t y = 0; y < 25; ++y)
      for (int32_t x = 0; x < 25; ++x) ASSERT_EQ(PixelValue(again[k], x, y), PixelValue(tiles[k], x, y));
}

TEST(GreyPens, AreThirtyTwoApartFromBlackAndNoneIsWhite) {
  std::array<CPen, GreyPenCount> pens;
  CreateGreyPens(pens);
  for (std::size_t k = 0; k < pens.size(); ++k) {
    // The last pen is 32 * 7 = 224; a ninth would need 256, which does not fit in a byte.
    const auto level = static_cast<uint8_t>(32 * k);
    EXPECT_TRUE(pens[k].IsCreated());
    EXPECT_EQ(pens[k].Colour(), RGB(level, level, level));
  }
  EXPECT_EQ(pens.back().Colour(), RGB(224, 224, 224));
}

TEST(TextFont, IsTwentyFourPixelsSemiboldAntiAliasedTahoma) {
  ASSERT_TRUE(UseTestFonts("game-faces.conf"));
  const LOGFONT font = TextFontDescription();
  // In GDI a positive height asks for the whole cell, a negative one for the characters alone.
  EXPECT_EQ(font.lfHeight, 24);
  EXPECT_EQ(font.lfWeight, 600);
  EXPECT_EQ(font.lfQuality, ANTIALIASED_QUALITY);
  EXPECT_EQ(font.lfPitchAndFamily, 0x30);
  EXPECT_STREQ(font.lfFaceName, L"Tahoma");
  CFont created;
  EXPECT_TRUE(created.CreateFontIndirect(&font));
  EXPECT_EQ(created.Height(), 24);
}

}  // namespace

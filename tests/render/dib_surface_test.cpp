/*
 * Drives CDibSurface through its public calls and reads the outcome back pixel by pixel. Paint
 * draws through the surface's own context; PixelValue then gives the stored number, which is a
 * table index at 4 bits, and PixelColour the colour it stands for. The tests share no surfaces, so
 * their order does not matter. Two rules recur: a Create, Crop or load that fails leaves the
 * surface empty instead of restoring what it held, and a 4-bit surface without a table of its own
 * uses the default one.
 */
#include "render/dib_surface.h"

#include <gtest/gtest.h>

#include "fixture_art.h"
#include "surface_pixels.h"

namespace {

// LineTo leaves out its end point, so a horizontal line covers the columns from from.x up to but
// not including to.x: {0, 0} to {1, 0} sets one pixel. The old pen goes back before the local one
// is destroyed, so the context is not left holding a dead pen.
void Paint(CDibSurface& surface, COLORREF colour, POINT from, POINT to) {
  CPen pen(PS_SOLID, 1, colour);
  CPen* previous = surface.m_dc.SelectObject(&pen);
  surface.m_dc.MoveTo(from.x, from.y);
  surface.m_dc.LineTo(to.x, to.y);
  surface.m_dc.SelectObject(previous);
}

// Every pixel gets a value from its position, so that a moved pixel shows.
void PaintPattern(CDibSurface& surface) {
  const BITMAP& bm = surface.Description();
  for (int32_t y = 0; y < bm.bmHeight; ++y)
    for (int32_t x = 0; x < bm.bmWidth; ++x)
      Paint(surface, RGB(static_cast<uint8_t>(x), static_cast<uint8_t>(y), static_cast<uint8_t>(x ^ y)), {x, y},
            {x + 1, y});
}

TEST(CDibSurface, SixteenBitPixelsHoldPureColoursInTheirBitFields) {
  CDibSurface surface;
  ASSERT_TRUE(surface.Create(4, 1, 1, 16, nullptr));
  Paint(surface, RGB(255, 0, 0), {0, 0}, {1, 0});
  Paint(surface, RGB(0, 255, 0), {1, 0}, {2, 0});
  Paint(surface, RGB(0, 0, 255), {2, 0}, {3, 0});
  // Red fills the top five bits, 31 << 11 = 0xF800, green the middle six, 63 << 5 = 0x07E0, and
  // blue the low five, 31 = 0x001F.
  EXPECT_EQ(PixelValue(surface, 0, 0), 0xF800u);
  EXPECT_EQ(PixelValue(surface, 1, 0), 0x07E0u);
  EXPECT_EQ(PixelValue(surface, 2, 0), 0x001Fu);
  EXPECT_EQ(PixelValue(surface, 3, 0), 0u) << "a new surface is all 0";
}

TEST(CDibSurface, AFourBitSurfaceWithoutATableGetsTheDefaultOne) {
  CDibSurface surface;
  ASSERT_TRUE(surface.Create(5, 5, 1, 4, nullptr));
  RGBQUAD table[16];
  EXPECT_EQ(surface.m_dc.GetDIBColorTable(0, 16, table), 16u);
  EXPECT_TRUE(std::equal(table, table + 16, DefaultColorTable().begin()));
  EXPECT_EQ(PixelValue(surface, 4, 4), 0u);
  Paint(surface, RGB(250, 250, 5), {0, 0}, {5, 0});
  EXPECT_EQ(PixelValue(surface, 2, 0), 11u) << "the nearest entry, yellow";
}

TEST(CDibSurface, CreatingAgainDropsWhatWasSelectedAndAFailureLeavesItEmpty) {
  CDibSurface surface;
  ASSERT_TRUE(surface.Create(10, 10, 1, 16, nullptr));
  CFont font;
  surface.m_dc.SelectObject(&font);
  ASSERT_TRUE(surface.Create(20, 5, 1, 24, nullptr));
  EXPECT_EQ(surface.m_dc.SelectObject(static_cast<CFont*>(nullptr)), nullptr) << "the font went with the old context";
  EXPECT_EQ(surface.Description().bmWidth, 20);
  EXPECT_EQ(surface.Description().bmBitsPixel, 24);
  // Create refuses a depth of 8 bits. The 20 x 5 surface made before is gone as well, since a
  // failed call does not fall back to it.
  EXPECT_FALSE(surface.Create(10, 10, 1, 8, nullptr));
  EXPECT_TRUE(surface.IsEmpty());
  EXPECT_EQ(surface.Description().bmWidth, 0);
}

TEST(CDibSurface, CropKeepsTheRectangleWithBothCornersInside) {
  CDibSurface surface;
  ASSERT_TRUE(surface.LoadFromResource(132, fixture::FindArt));
  ASSERT_EQ(surface.Description().bmWidth, 400);
  // Both corners belong to the result, so the width is 319 - 80 + 1 = 240 and the height 319 - 0 +
  // 1 = 320.
  ASSERT_TRUE(surface.Crop(80, 0, 319, 319));
  EXPECT_EQ(surface.Description().bmWidth, 240);
  EXPECT_EQ(surface.Description().bmHeight, 320);
  EXPECT_EQ(PixelColour(surface, 0, 0), fixture::PictureEdge) << "the old pixel (80, 0)";
  EXPECT_EQ(PixelColour(surface, 239, 319), fixture::PictureBody);

  CDibSurface patterned;
  ASSERT_TRUE(patterned.Create(30, 20, 1, 24, nullptr));
  PaintPattern(patterned);
  // Ten columns by sixteen rows remain, which makes (9, 15) the old (12, 19), the corner named in
  // the call.
  ASSERT_TRUE(patterned.Crop(3, 4, 12, 19));
  EXPECT_EQ(PixelColour(patterned, 0, 0), RGB(3, 4, 3 ^ 4));
  EXPECT_EQ(PixelColour(patterned, 9, 15), RGB(12, 19, 12 ^ 19));
}

TEST(CDibSurface, CropBackwardsFailsAndLeavesTheSurfaceEmpty) {
  CDibSurface surface;
  ASSERT_TRUE(surface.Create(40, 40, 1, 16, nullptr));
  EXPECT_FALSE(surface.Crop(20, 0, 10, 39));
  EXPECT_TRUE(surface.IsEmpty());
}

TEST(CDibSurface, CropOfAFourBitSurfaceReturnsToTheDefaultTable) {
  RGBQUAD own[16] = {};
  own[1] = RGBQUAD{0, 0, 250, 0};  // nearly red
  CDibSurface surface;
  ASSERT_TRUE(surface.Create(4, 4, 1, 4, own));
  Paint(surface, RGB(250, 0, 0), {0, 0}, {4, 0});
  ASSERT_EQ(PixelValue(surface, 0, 0), 1u);
  // No table is handed on, so the pixel keeps its look rather than its number: index 1 meant red
  // 250 in the old table, and the closest red in the default one is entry 9.
  ASSERT_TRUE(surface.Crop(0, 0, 1, 1));
  EXPECT_EQ(PixelValue(surface, 0, 0), 9u) << "re-mapped to the default table's red";
}

TEST(CDibSurface, ResizingToItsOwnSizeKeepsEveryPixelAndOtherwiseStretches) {
  CDibSurface surface;
  ASSERT_TRUE(surface.Create(13, 9, 1, 16, nullptr));
  PaintPattern(surface);
  std::vector<uint32_t> before;
  for (int32_t y = 0; y < 9; ++y)
    for (int32_t x = 0; x < 13; ++x) before.push_back(PixelValue(surface, x, y));
  ASSERT_TRUE(surface.Resize(13, 9, 1, 16, nullptr));
  for (int32_t y = 0; y < 9; ++y)
    for (int32_t x = 0; x < 13; ++x) ASSERT_EQ(PixelValue(surface, x, y), before[static_cast<std::size_t>(y * 13 + x)]);

  ASSERT_TRUE(surface.Resize(26, 18, 1, 24, nullptr));
  EXPECT_EQ(surface.Description().bmBitsPixel, 24);
  // Doubling both sides makes pixel (x, y) show the old (x / 2, y / 2). So (25, 17) shows the old
  // (12, 8), the last value stored, and both (2, 1) and (3, 0) show the old (1, 0).
  EXPECT_EQ(PixelColour(surface, 25, 17), ColourOfRgb565(static_cast<uint16_t>(before.back())));
  EXPECT_EQ(PixelColour(surface, 2, 1), PixelColour(surface, 3, 0));
}

TEST(CDibSurface, TheOutlineOfTheWholeTileIsItsNinetySixBorderPixels) {
  CDibSurface tile;
  ASSERT_TRUE(tile.Create(25, 25, 1, 4, nullptr));
  CPen white(PS_SOLID, 1, RGB(255, 255, 255));
  tile.m_dc.SelectObject(&white);
  // Both corners are part of the outline, so it covers 25 * 25 - 23 * 23 = 96 pixels. The new
  // surface is all 0, which lets the loop count changes as values other than 0.
  tile.DrawOutline(0, 0, 24, 24);
  int changed = 0;
  for (int32_t y = 0; y < 25; ++y)
    for (int32_t x = 0; x < 25; ++x) changed += PixelValue(tile, x, y) != 0 ? 1 : 0;
  EXPECT_EQ(changed, 96);
  EXPECT_EQ(PixelValue(tile, 24, 24), 15u);
  EXPECT_EQ(PixelValue(tile, 0, 24), 15u);
}

TEST(CDibSurface, AnEmptySurfaceYieldsNothingAndMakesNothing) {
  CDibSurface empty;
  EXPECT_TRUE(empty.IsEmpty());
  EXPECT_EQ(empty.Clone(), nullptr);
  EXPECT_FALSE(empty.Crop(0, 0, 9, 9));
  EXPECT_FALSE(empty.Resize(10, 10, 1, 16, nullptr));
  EXPECT_TRUE(empty.IsEmpty());
  empty.DrawOutline(0, 0, 5, 5);

  CDibSurface target;
  ASSERT_TRUE(target.Create(4, 4, 1, 16, nullptr));
  // The top row is made white first, so that even black pixels copied from the empty surface would
  // show.
  Paint(target, RGB(255, 255, 255), {0, 0}, {4, 0});
  empty.StretchTo(&target.m_dc, 0, 0, 4, 4);
  EXPECT_EQ(PixelValue(target, 3, 0), 0xFFFFu) << "nothing came from the empty surface";
}

TEST(CDibSurface, CloneCopiesGeometryTableAndPixels) {
  RGBQUAD own[16] = {};
  // RGBQUAD lists blue, green, red, so this entry is RGB(30, 20, 10). Checking both index 5 and
  // its colour on the copy shows that the table went along with the pixels.
  own[5] = RGBQUAD{10, 20, 30, 0};
  CDibSurface surface;
  ASSERT_TRUE(surface.Create(7, 3, 1, 4, own));
  Paint(surface, RGB(30, 20, 10), {0, 2}, {7, 2});
  const std::unique_ptr<CDibSurface> copy = surface.Clone();
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy->Description().bmWidth, 7);
  EXPECT_EQ(copy->Description().bmHeight, 3);
  EXPECT_EQ(copy->Description().bmBitsPixel, 4);
  EXPECT_EQ(PixelValue(*copy, 6, 2), 5u);
  EXPECT_EQ(PixelColour(*copy, 6, 2), RGB(30, 20, 10));
}

TEST(CDibSurface, LoadsResourcesAtTheirOwnSizeAndDepth) {
  CDibSurface picture;
  ASSERT_TRUE(picture.LoadFromResource(132, fixture::FindArt));
  EXPECT_EQ(picture.Description().bmBitsPixel, 24);
  EXPECT_EQ(PixelColour(picture, 79, 100), fixture::PictureLeft);
  EXPECT_EQ(PixelColour(picture, 80, 319), fixture::PictureEdge);

  CDibSurface bar;
  ASSERT_TRUE(bar.LoadFromResource(0x10000 + 133, fixture::FindArt)) << "only the id's low 16 bits count";
  EXPECT_EQ(bar.Description().bmWidth, 150);
  EXPECT_EQ(bar.Description().bmBitsPixel, 4);
  EXPECT_EQ(PixelValue(bar, 0, 0), 0u);
  // The file numbers its colours black 0, white 1 and dark red 2. Loading matches them by colour
  // to the default table, so white becomes 15 and dark red 1.
  EXPECT_EQ(PixelValue(bar, 1, 1), 15u) << "the file's own white is the default table's entry 15";
  EXPECT_EQ(PixelValue(bar, 75, 15), 1u) << "and its dark red entry 1";
}

TEST(CDibSurface, AMissingOrUnreadableResourceLeavesItEmpty) {
  std::vector<uint8_t> damaged(fixture::FindArt(141).begin(), fixture::FindArt(141).end());
  // Half the bytes still hold the headers whole, so the file announces 150 rows but lacks the data
  // for many of them.
  damaged.resize(damaged.size() / 2);
  struct Case {
    const char* what;
    BitmapLookup lookup;
    unsigned id;
  };
  const Case cases[] = {{"no such id", fixture::FindArt, 999},
                        {"cut short", [&damaged](uint16_t) { return std::span<const uint8_t>(damaged); }, 141},
                        {"no resources at all", BitmapLookup(), 141}};
  for (const Case& c : cases) {
    CDibSurface surface;
    // The surface starts out filled, so that being empty afterwards is the work of the failed
    // load.
    ASSERT_TRUE(surface.Create(5, 5, 1, 16, nullptr));
    EXPECT_FALSE(surface.LoadFromResource(c.id, c.lookup)) << c.what;
    EXPECT_TRUE(surface.IsEmpty()) << c.what;
  }
}

}  // namespace

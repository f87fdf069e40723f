/*
 * Checks the pixel transfers of a device context by drawing between small in-memory bitmaps and
 * reading the destination's pixels back. The parameterised cases cover how two depths are combined
 * by copy, and, and or; the plain tests then cover clipping, refused calls, and which source pixel
 * a stretch picks. A test typically builds a source and a destination, fills them with values that
 * cannot be confused, makes the transfer, and then counts pixels or looks at chosen ones. Each
 * test makes its own bitmaps, so no state passes between them.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/gdi/blit.h"
#include "platform/gdi/colour_conversion.h"
#include "test_bitmap.h"

namespace {

// The colours are given as RGB and turned into pixel values by each bitmap, so expected is what
// the destination's depth can show, not always the exact result of the operation on the RGB
// values.
struct OpCase {
  unsigned destinationDepth;
  unsigned sourceDepth;
  COLORREF destination;
  COLORREF source;
  uint32_t rop;
  COLORREF expected;
};

class RasterOp : public testing::TestWithParam<OpCase> {};

// The source is converted to the destination's format first; the operation then works on the
// destination's pixel values (for 4 bits, on colour-table indices).
TEST_P(RasterOp, CombinesTheConvertedSourceWithTheDestinationsPixelValues) {
  const OpCase& c = GetParam();
  TestBitmap destination(4, 3, c.destinationDepth);
  TestBitmap source(4, 3, c.sourceDepth);
  // ValueOf gives an index at 4 bits and a packed colour at the larger depths, so one test body
  // serves every pair of depths.
  destination.Fill(destination.Dib().ValueOf(c.destination));
  source.Fill(source.Dib().ValueOf(c.source));
  ASSERT_TRUE(destination.dc.BitBlt(0, 0, 4, 3, &source.dc, 0, 0, c.rop));
  EXPECT_EQ(destination.Colour(3, 2), c.expected);
  // 4 x 3 is 12 pixels: a transfer that misses an edge or treats a column differently leaves a
  // smaller count, even when the pixel at (3, 2) is right.
  EXPECT_EQ(destination.Count(destination.Value(0, 0)), 12) << "every pixel alike";
}

// At 24 bits the operation works on each channel: 0x0F & 0x33 = 0x03, 0xF0 & 0x33 = 0x30, 0x3C &
// 0xFF = 0x3C. At 4 bits the result is whatever colour the combined index names, which is why red
// or blue gives magenta only through entry 13.
INSTANTIATE_TEST_SUITE_P(
    AllDepths, RasterOp,
    testing::Values(OpCase{16, 16, RGB(255, 255, 255), RGB(255, 0, 0), SRCCOPY, RGB(255, 0, 0)},
                    OpCase{16, 24, RGB(255, 255, 255), RGB(255, 255, 0), SRCAND, RGB(255, 255, 0)},
                    OpCase{16, 24, RGB(0, 0, 255), RGB(255, 0, 0), SRCPAINT, RGB(255, 0, 255)},
                    OpCase{16, 24, RGB(0, 255, 0), RGB(0, 0, 0), SRCAND, RGB(0, 0, 0)},  // the NEXT mask's black
                    OpCase{16, 24, RGB(0, 255, 0), RGB(255, 255, 255), SRCAND, RGB(0, 255, 0)},  // and its white
                    OpCase{16, 4, RGB(0, 0, 0), RGB(0, 128, 128), SRCPAINT, RGB(0, 130, 132)},   // 5-6-5 of (0,128,128)
                    OpCase{24, 16, RGB(1, 2, 3), RGB(255, 0, 0), SRCCOPY, RGB(255, 0, 0)},
                    OpCase{24, 24, RGB(0x0F, 0xF0, 0x3C), RGB(0x33, 0x33, 0xFF), SRCAND, RGB(0x03, 0x30, 0x3C)},
                    OpCase{24, 4, RGB(0, 0, 0), RGB(192, 192, 192), SRCCOPY, RGB(192, 192, 192)},
                    OpCase{4, 24, RGB(0, 0, 0), RGB(250, 10, 10), SRCCOPY, RGB(255, 0, 0)},      // nearest entry
                    OpCase{4, 24, RGB(255, 0, 0), RGB(0, 0, 255), SRCPAINT, RGB(255, 0, 255)},   // 9 | 12 = 13
                    OpCase{4, 16, RGB(255, 255, 255), RGB(0, 255, 0), SRCAND, RGB(0, 255, 0)},   // 15 & 10 = 10
                    OpCase{4, 4, RGB(128, 0, 0), RGB(0, 128, 0), SRCPAINT, RGB(128, 128, 0)}));  // 1 | 2 = 3

// The transfers land on a 160 x 120 picture from the 150 x 30 bar: only pixels inside both move.
TEST(BitBlt, IsClippedToBothBitmaps) {
  // landed is the number of destination pixels that must change. In the first case columns -3 to 6
  // leave 7 visible and rows 100 to 129 leave 20, so 140 land. In the third, source columns -5 to
  // -1 do not exist, so the 15 that do land from column 5 on, and only source rows 25 to 29 are
  // left. The cases near INT32_MAX and INT32_MIN have edges whose sum does not fit in 32 bits.
  struct Case {
    const char* what;
    BlitArea to;
    POINT from;
    int landed;
    POINT inside;
    std::vector<POINT> outside;
  };
  const Case cases[] = {
      {"hanging off the left and bottom", {-3, 100, 10, 30}, {0, 0}, 7 * 20, {6, 119}, {{7, 100}, {0, 99}}},
      {"the bar as 150 x 100: the rows below it keep what was there",
       {5, 8, 150, 100},
       {0, 0},
       150 * 30,
       {154, 37},
       {{5, 38}, {4, 8}}},
      {"a source rectangle starting outside the source", {0, 0, 20, 20}, {-5, 25}, 15 * 5, {5, 0}, {{4, 0}, {5, 5}}},
      {"right of the destination", {160, 0, 5, 5}, {0, 0}, 0, {-1, -1}, {}},
      {"above the source", {0, 0, 5, 5}, {0, -5}, 0, {-1, -1}, {}},
      {"at the far end of the coordinates", {INT32_MAX - 3, INT32_MAX - 3, 50, 50}, {0, 0}, 0, {-1, -1}, {}},
      {"from far beyond the source", {0, 0, 50, 50}, {INT32_MAX - 10, INT32_MIN + 5}, 0, {-1, -1}, {}},
      {"from the most negative corner", {0, 0, INT32_MAX, 50}, {INT32_MIN, 0}, 0, {-1, -1}, {{159, 0}}},
  };
  // Index 1 of the bar's default colour table is (128, 0, 0); this is the 16-bit value it must
  // become when copied.
  const uint16_t darkRed = PackRgb565(RGB(128, 0, 0));
  for (const Case& c : cases) {
    TestBitmap destination(160, 120, 16);
    TestBitmap bar(150, 30, 4);
    destination.Fill(0x0F0F);
    bar.Fill(1);
    // A transfer clipped to nothing still succeeds; false is kept for requests that cannot be
    // carried out, as the next test shows.
    ASSERT_TRUE(destination.dc.BitBlt(c.to.x, c.to.y, c.to.width, c.to.height, &bar.dc, c.from.x, c.from.y, SRCCOPY))
        << c.what;
    EXPECT_EQ(destination.Count(darkRed), c.landed) << c.what;
    // Cases where nothing lands carry (-1, -1) as a filler, which must not be read as a pixel.
    if (c.landed > 0) {
      EXPECT_EQ(destination.Value(c.inside.x, c.inside.y), darkRed) << c.what;
    }
    for (const POINT& p : c.outside)
      EXPECT_EQ(destination.Value(p.x, p.y), 0x0F0F) << c.what << " " << p.x << "," << p.y;
  }
}

TEST(BitBlt, RefusesWhatItCannotDo) {
  TestBitmap destination(10, 10, 16);
  TestBitmap source(10, 10, 16);
  // The operation code is refused even though both bitmaps and the rectangle are valid, so the
  // code alone decides here.
  EXPECT_FALSE(destination.dc.BitBlt(0, 0, 5, 5, &source.dc, 0, 0, 0x00660046)) << "SRCINVERT is not offered";
  EXPECT_FALSE(destination.dc.BitBlt(0, 0, 5, 5, nullptr, 0, 0, SRCCOPY));
  EXPECT_FALSE(destination.dc.BitBlt(0, 0, 0, 5, &source.dc, 0, 0, SRCCOPY));
  EXPECT_FALSE(destination.dc.BitBlt(0, 0, -5, 5, &source.dc, 0, 0, SRCCOPY));
  // This context has no bitmap selected into it, so it can serve neither as source nor as
  // destination.
  CDC empty;
  empty.CreateCompatibleDC(nullptr);
  EXPECT_FALSE(destination.dc.BitBlt(0, 0, 5, 5, &empty, 0, 0, SRCCOPY)) << "no bitmap in the source";
  EXPECT_FALSE(empty.BitBlt(0, 0, 5, 5, &source.dc, 0, 0, SRCCOPY)) << "no bitmap in the destination";
}

// Column i of the destination shows the source column nearest to its centre.
TEST(StretchBlt, PicksTheNearestSourcePixel) {
  struct Case {
    int32_t from, to;
  };
  // The pairs enlarge, shrink and keep the size, with ratios that mostly do not divide evenly,
  // where rounding mistakes show.
  for (const Case c : {Case{2, 5}, Case{25, 18}, Case{7, 7}, Case{3, 10}, Case{400, 480}}) {
    for (unsigned depth : {4u, 16u, 24u}) {
      TestBitmap source(c.from, 1, depth);
      // Values stay below 16 so that they are valid indices at 4 bits too.
      for (int32_t x = 0; x < c.from; ++x) source.Dib().SetValue(x, 0, static_cast<uint32_t>(x % 16));
      // Sharing the source's colour table keeps indices unchanged by the transfer, so raw values
      // can be compared. Depths without a table pass null.
      TestBitmap destination(c.to, 1, depth,
                             source.Dib().ColorTable().empty() ? nullptr : source.Dib().ColorTable().data());
      ASSERT_TRUE(destination.dc.StretchBlt(0, 0, c.to, 1, &source.dc, 0, 0, c.from, 1, SRCCOPY));
      for (int32_t x = 0; x < c.to; ++x) {
        // The centre of column x lies at (x + 0.5) * from / to in the source; doubling both sides
        // keeps it in whole numbers. For 2 -> 5 the columns take 0, 0, 1, 1, 1: x = 2 gives 5 * 2
        // / 10 = 1, so a centre exactly on a border goes to the right-hand pixel.
        const int32_t nearest = static_cast<int32_t>((2 * x + 1) * c.from / (2 * c.to));
        ASSERT_EQ(destination.Value(x, 0), source.Value(nearest, 0)) << c.from << "->" << c.to << " x " << x;
      }
    }
  }
}

TEST(StretchBlt, EnlargesRowsAndColumnsAlikeAndClipsTheResult) {
  TestBitmap source(2, 2, 16);
  source.Dib().SetValue(0, 0, 1);
  source.Dib().SetValue(1, 0, 2);
  source.Dib().SetValue(0, 1, 3);
  source.Dib().SetValue(1, 1, 4);
  TestBitmap destination(5, 5, 16);
  // Each source pixel becomes 3 x 3. The first column covers -1 to 1, of which 0 and 1 are
  // visible, and the second covers 2 to 4; rows go the same way. Clipping must therefore not
  // change the scale.
  ASSERT_TRUE(destination.dc.StretchBlt(-1, -1, 6, 6, &source.dc, 0, 0, 2, 2, SRCCOPY));
  const uint32_t expected[5][5] = {{1, 1, 2, 2, 2}, {1, 1, 2, 2, 2}, {3, 3, 4, 4, 4}, {3, 3, 4, 4, 4}, {3, 3, 4, 4, 4}};
  for (int32_t y = 0; y < 5; ++y)
    for (int32_t x = 0; x < 5; ++x) EXPECT_EQ(destination.Value(x, y), expected[y][x]) << x << "," << y;
}

TEST(StretchBlt, AHugeStretchOfOnePixelFillsWhatIsVisible) {
  TestBitmap source(150, 30, 16);
  source.Dib().SetValue(0, 0, 0x1234);
  TestBitmap destination(40, 30, 16);
  // One source column is stretched over some 14 million pixels, so the 40 x 30 visible ones all
  // come from source pixel (0, 0), the only one set to 0x1234.
  ASSERT_TRUE(destination.dc.StretchBlt(-7, -9, INT32_MAX, INT32_MAX, &source.dc, 0, 0, 150, 30, SRCCOPY));
  EXPECT_EQ(destination.Count(0x1234), 40 * 30);
}

// Guards against a stretch that reuses colours converted earlier: drawing on the tile between two
// stretches must show in the second.
TEST(StretchBlt, ShowsLaterChangesOfAPalettedSource) {
  TestBitmap tile(4, 4, 4);
  TestBitmap frame(8, 8, 16);
  tile.Fill(9);
  frame.dc.StretchBlt(0, 0, 8, 8, &tile.dc, 0, 0, 4, 4, SRCCOPY);
  EXPECT_EQ(frame.Colour(7, 7), RGB(255, 0, 0));
  CPen blue(PS_SOLID, 1, RGB(0, 0, 255));
  tile.dc.SelectObject(&blue);
  tile.dc.MoveTo(3, 3);
  // A line leaves out its end point, so this sets just the pixel (3, 3), which doubled covers (6,
  // 6) to (7, 7). Pixel (5, 5) comes from (2, 2) and stays red.
  tile.dc.LineTo(4, 3);
  frame.dc.StretchBlt(0, 0, 8, 8, &tile.dc, 0, 0, 4, 4, SRCCOPY);
  EXPECT_EQ(frame.Colour(7, 7), RGB(0, 0, 255));
  EXPECT_EQ(frame.Colour(5, 5), RGB(255, 0, 0));
}

}  // namespace

#include <gtest/gtest.h>

#include "platform/gdi/colour_conversion.h"
#include "test_bitmap.h"

namespace {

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
  destination.Fill(destination.Dib().ValueOf(c.destination));
  source.Fill(source.Dib().ValueOf(c.source));
  ASSERT_TRUE(destination.dc.BitBlt(0, 0, 4, 3, &source.dc, 0, 0, c.rop));
  EXPECT_EQ(destination.Colour(3, 2), c.expected);
  EXPECT_EQ(destination.Count(destination.Value(0, 0)), 12) << "every pixel alike";
}

INSTANTIATE_TEST_SUITE_P(
    AllDepths, RasterOp,
    testing::Values(
        OpCase{16, 16, RGB(255, 255, 255), RGB(255, 0, 0), SRCCOPY, RGB(255, 0, 0)},
        OpCase{16, 24, RGB(255, 255, 255), RGB(255, 255, 0), SRCAND, RGB(255, 255, 0)},
        OpCase{16, 24, RGB(0, 0, 255), RGB(255, 0, 0), SRCPAINT, RGB(255, 0, 255)},
        OpCase{16, 24, RGB(0, 255, 0), RGB(0, 0, 0), SRCAND, RGB(0, 0, 0)},         // the NEXT mask's black
        OpCase{16, 24, RGB(0, 255, 0), RGB(255, 255, 255), SRCAND, RGB(0, 255, 0)}, // and its white
        OpCase{16, 4, RGB(0, 0, 0), RGB(0, 128, 128), SRCPAINT, RGB(0, 130, 132)},  // 5-6-5 of (0,128,128)
        OpCase{24, 16, RGB(1, 2, 3), RGB(255, 0, 0), SRCCOPY, RGB(255, 0, 0)},
        OpCase{24, 24, RGB(0x0F, 0xF0, 0x3C), RGB(0x33, 0x33, 0xFF), SRCAND, RGB(0x03, 0x30, 0x3C)},
        OpCase{24, 4, RGB(0, 0, 0), RGB(192, 192, 192), SRCCOPY, RGB(192, 192, 192)},
        OpCase{4, 24, RGB(0, 0, 0), RGB(250, 10, 10), SRCCOPY, RGB(255, 0, 0)},     // nearest entry
        OpCase{4, 24, RGB(255, 0, 0), RGB(0, 0, 255), SRCPAINT, RGB(255, 0, 255)},  // 9 | 12 = 13
        OpCase{4, 16, RGB(255, 255, 255), RGB(0, 255, 0), SRCAND, RGB(0, 255, 0)},  // 15 & 10 = 10
        OpCase{4, 4, RGB(128, 0, 0), RGB(0, 128, 0), SRCPAINT, RGB(128, 128, 0)}));  // 1 | 2 = 3

TEST(BitBlt, IsClippedToTheDestination) {
  TestBitmap destination(10, 10, 16);
  TestBitmap source(10, 10, 16);
  source.Fill(0x1111);
  ASSERT_TRUE(destination.dc.BitBlt(-3, 6, 10, 10, &source.dc, 0, 0, SRCCOPY));
  EXPECT_EQ(destination.Count(0x1111), 7 * 4);
  EXPECT_EQ(destination.Value(6, 6), 0x1111);
  EXPECT_EQ(destination.Value(7, 6), 0);
  EXPECT_EQ(destination.Value(0, 5), 0);
}

TEST(BitBlt, CopiesOnlyThePartThatLiesInsideTheSource) {
  // A 150 x 30 bar transferred as 150 x 100: the 70 rows below it keep what was there.
  TestBitmap destination(160, 120, 16);
  TestBitmap bar(150, 30, 4);
  destination.Fill(0x0F0F);
  bar.Fill(1);
  ASSERT_TRUE(destination.dc.BitBlt(5, 8, 150, 100, &bar.dc, 0, 0, SRCCOPY));
  const uint16_t darkRed = PackRgb565(RGB(128, 0, 0));
  EXPECT_EQ(destination.Count(darkRed), 150 * 30);
  EXPECT_EQ(destination.Value(5, 8), darkRed);
  EXPECT_EQ(destination.Value(154, 37), darkRed);
  EXPECT_EQ(destination.Value(5, 38), 0x0F0F);

  // A source rectangle that starts outside the source: only its inside part lands, in place.
  destination.Fill(0);
  ASSERT_TRUE(destination.dc.BitBlt(0, 0, 20, 20, &bar.dc, -5, 25, SRCCOPY));
  EXPECT_EQ(destination.Count(darkRed), 15 * 5);
  EXPECT_EQ(destination.Value(5, 0), darkRed);
  EXPECT_EQ(destination.Value(4, 0), 0);
  EXPECT_EQ(destination.Value(5, 5), 0);
}

TEST(BitBlt, EntirelyOutsideChangesNothingButStillSucceeds) {
  TestBitmap destination(10, 10, 24);
  TestBitmap source(10, 10, 24);
  source.Fill(0xFFFFFF);
  EXPECT_TRUE(destination.dc.BitBlt(10, 0, 5, 5, &source.dc, 0, 0, SRCCOPY));
  EXPECT_TRUE(destination.dc.BitBlt(0, 0, 5, 5, &source.dc, 0, -5, SRCCOPY));
  EXPECT_EQ(destination.Count(0), 100);
}

TEST(BitBlt, RefusesWhatItCannotDo) {
  TestBitmap destination(10, 10, 16);
  TestBitmap source(10, 10, 16);
  EXPECT_FALSE(destination.dc.BitBlt(0, 0, 5, 5, &source.dc, 0, 0, 0x00660046)) << "SRCINVERT is not offered";
  EXPECT_FALSE(destination.dc.BitBlt(0, 0, 5, 5, nullptr, 0, 0, SRCCOPY));
  EXPECT_FALSE(destination.dc.BitBlt(0, 0, 0, 5, &source.dc, 0, 0, SRCCOPY));
  EXPECT_FALSE(destination.dc.BitBlt(0, 0, -5, 5, &source.dc, 0, 0, SRCCOPY));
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
  for (const Case c : {Case{2, 5}, Case{25, 18}, Case{7, 7}, Case{3, 10}, Case{400, 480}}) {
    for (unsigned depth : {4u, 16u, 24u}) {
      TestBitmap source(c.from, 1, depth);
      for (int32_t x = 0; x < c.from; ++x) source.Dib().SetValue(x, 0, static_cast<uint32_t>(x % 16));
      TestBitmap destination(c.to, 1, depth, source.Dib().ColorTable().empty() ? nullptr : source.Dib().ColorTable().data());
      ASSERT_TRUE(destination.dc.StretchBlt(0, 0, c.to, 1, &source.dc, 0, 0, c.from, 1, SRCCOPY));
      for (int32_t x = 0; x < c.to; ++x) {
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
  ASSERT_TRUE(destination.dc.StretchBlt(-1, -1, 6, 6, &source.dc, 0, 0, 2, 2, SRCCOPY));
  const uint32_t expected[5][5] = {{1, 1, 2, 2, 2}, {1, 1, 2, 2, 2}, {3, 3, 4, 4, 4}, {3, 3, 4, 4, 4}, {3, 3, 4, 4, 4}};
  for (int32_t y = 0; y < 5; ++y)
    for (int32_t x = 0; x < 5; ++x) EXPECT_EQ(destination.Value(x, y), expected[y][x]) << x << "," << y;
}

TEST(StretchBlt, ShowsLaterChangesOfAPalettedSource) {
  TestBitmap tile(4, 4, 4);
  TestBitmap frame(8, 8, 16);
  tile.Fill(9);
  frame.dc.StretchBlt(0, 0, 8, 8, &tile.dc, 0, 0, 4, 4, SRCCOPY);
  EXPECT_EQ(frame.Colour(7, 7), RGB(255, 0, 0));
  CPen blue(PS_SOLID, 1, RGB(0, 0, 255));
  tile.dc.SelectObject(&blue);
  tile.dc.MoveTo(3, 3);
  tile.dc.LineTo(4, 3);
  frame.dc.StretchBlt(0, 0, 8, 8, &tile.dc, 0, 0, 4, 4, SRCCOPY);
  EXPECT_EQ(frame.Colour(7, 7), RGB(0, 0, 255));
  EXPECT_EQ(frame.Colour(5, 5), RGB(255, 0, 0));
}

}  // namespace

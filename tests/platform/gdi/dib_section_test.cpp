/*
 * Checks DibSection, which holds a bitmap's pixels, and CBitmap, which creates, describes and
 * deletes one through GDI-style calls. The tests cover accepted sizes and depths, memory layout,
 * first contents, the colour table and the 5-6-5 view. Row numbers count from the top as shown,
 * while memory starts with the bottom row.
 */
#include "platform/gdi/dib_section.h"

#include <gtest/gtest.h>

#include "platform/gdi/bitmap.h"
#include "platform/gdi/colour_conversion.h"

namespace {

TEST(DibSection, MakesOnlyThePlatformsDepthsAndSensibleSizes) {
  struct Case {
    int32_t width, height;
    unsigned depth;
    bool made;
  };
  // Each refused case breaks a single rule, either one dimension or the depth, so no refusal can
  // hide behind another.
  const Case cases[] = {{25, 25, 4, true},   {480, 588, 16, true}, {400, 320, 24, true}, {1, 1, 16, true},
                        {0, 10, 16, false},  {10, 0, 16, false},   {-5, 10, 24, false},  {10, 10, 8, false},
                        {10, 10, 32, false}, {10, 10, 1, false},   {40000, 1, 16, false}};
  for (const Case& c : cases) {
    EXPECT_EQ(DibSection::Create(c.width, c.height, c.depth, nullptr) != nullptr, c.made)
        << c.width << "x" << c.height << "x" << c.depth;
  }
}

TEST(DibSection, RowsArePaddedToFourBytesAndStoredBottomUp) {
  const auto dib = DibSection::Create(25, 3, 4, nullptr);
  ASSERT_TRUE(dib);
  EXPECT_EQ(dib->Stride(), 16);  // 13 bytes of nibbles, padded
  // 25 pixels need 75 bytes at 24 bits and 50 at 16 bits, which round up to 76 and 52.
  EXPECT_EQ(DibSection::Create(25, 3, 24, nullptr)->Stride(), 76);
  EXPECT_EQ(DibSection::Create(25, 3, 16, nullptr)->Stride(), 52);
  EXPECT_EQ(dib->Row(2), dib->Bits()) << "the bottom row comes first in memory";
  dib->SetValue(1, 0, 0xA);
  // With three rows stored bottom-up, the top row starts two strides of 16 bytes into memory.
  EXPECT_EQ(dib->Bits()[2 * 16], 0x0A) << "column 1 is the low nibble of the top row's first byte";
}

TEST(DibSection, NewPixelsAreZeroAndAFourBitTableDefaultsToVga) {
  const auto dib = DibSection::Create(7, 5, 4, nullptr);
  ASSERT_TRUE(dib);
  for (int32_t y = 0; y < 5; ++y)
    for (int32_t x = 0; x < 7; ++x) ASSERT_EQ(dib->GetValue(x, y), 0u);
  ASSERT_EQ(dib->ColorTable().size(), 16u);
  EXPECT_TRUE(std::ranges::equal(dib->ColorTable(), DefaultColorTable()));
  EXPECT_TRUE(DibSection::Create(7, 5, 16, nullptr)->ColorTable().empty());

  RGBQUAD own[16] = {};
  // The fields run blue, green, red, so this entry reads back as RGB(3, 2, 1).
  own[3] = RGBQUAD{1, 2, 3, 0};
  EXPECT_EQ(DibSection::Create(2, 2, 4, own)->ColourOf(3), RGB(3, 2, 1));
}

TEST(DibSection, ItsFiveSixFiveCopyFollowsEveryChange) {
  const auto dib = DibSection::Create(3, 2, 24, nullptr);
  ASSERT_TRUE(dib);
  dib->SetValue(2, 1, dib->ValueOf(RGB(255, 0, 0)));
  EXPECT_EQ(dib->As565().Row(1)[2], 0xF800);
  // A 5-6-5 copy has been made by now, so this second write shows that an older copy is not handed
  // out again.
  dib->SetValue(2, 1, dib->ValueOf(RGB(0, 0, 255)));
  EXPECT_EQ(dib->As565().Row(1)[2], 0x001F);

  const auto native = DibSection::Create(3, 2, 16, nullptr);
  native->SetValue(0, 1, 0x1234);
  EXPECT_EQ(native->As565().Row(1)[0], 0x1234) << "a 16-bit bitmap is read in place";
}

TEST(CBitmap, DescribesWhatItHoldsAndNothingOnceDeleted) {
  CBitmap bitmap;
  BITMAP bm;
  EXPECT_FALSE(bitmap.GetBitmap(&bm));
  EXPECT_FALSE(bitmap.CreateDIBSection(10, 10, 2, 16, nullptr)) << "one plane only";
  ASSERT_TRUE(bitmap.CreateDIBSection(10, 7, 1, 24, nullptr));
  ASSERT_TRUE(bitmap.GetBitmap(&bm));
  EXPECT_EQ(bm.bmWidth, 10);
  EXPECT_EQ(bm.bmHeight, 7);
  // 10 pixels of 3 bytes make 30, padded to 32.
  EXPECT_EQ(bm.bmWidthBytes, 32);
  EXPECT_EQ(bm.bmPlanes, 1);
  EXPECT_EQ(bm.bmBitsPixel, 24);
  // The description points at the section's own pixels, so they are reachable only while the
  // bitmap lives.
  EXPECT_EQ(bm.bmBits, bitmap.GetSafeHandle()->Bits());
  EXPECT_TRUE(bitmap.DeleteObject());
  EXPECT_EQ(bitmap.GetSafeHandle(), nullptr);
  EXPECT_FALSE(bitmap.DeleteObject());
}

}  // namespace

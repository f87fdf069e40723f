/*
 * Checks the conversions between COLORREF values, 16-bit 5-6-5 pixels and colour table entries.
 * Packing and unpacking are tested as a pair, first on fixed colours and then on all 65536 pixel
 * values. The default table is checked colour by colour and then serves as the palette for the
 * nearest-colour search.
 */
#include "platform/gdi/colour_conversion.h"

#include <gtest/gtest.h>

namespace {

TEST(Rgb565, PureColoursFillExactlyTheirOwnBitField) {
  struct Case {
    COLORREF colour;
    uint16_t value;
  };
  const Case cases[] = {{RGB(255, 0, 0), 0xF800},     {RGB(0, 255, 0), 0x07E0}, {RGB(0, 0, 255), 0x001F},
                        {RGB(255, 255, 255), 0xFFFF}, {RGB(0, 0, 0), 0x0000},   {RGB(8, 4, 8), 0x0821}};
  for (const Case& c : cases) {
    EXPECT_EQ(PackRgb565(c.colour), c.value) << std::hex << c.colour;
    EXPECT_EQ(ColourOfRgb565(c.value), c.colour) << "the round trip keeps colours that 5-6-5 can hold";
  }
}

TEST(Rgb565, UnpackingSpreadsEachFieldOverTheFullRange) {
  EXPECT_EQ(ColourOfRgb565(0x0800), RGB(8, 0, 0));
  EXPECT_EQ(ColourOfRgb565(0x0020), RGB(0, 4, 0));
  // 224 packs to 28 in five bits and 56 in six. Unpacking repeats the top bits below: 224 + 7 =
  // 231 for red and blue, 224 + 3 = 227 for green.
  EXPECT_EQ(ColourOfRgb565(PackRgb565(RGB(224, 224, 224))), RGB(231, 227, 231));
  // The counter is wider than 16 bits, since a uint16_t would wrap after 0xFFFF and the loop would
  // not end.
  for (unsigned value = 0; value <= 0xFFFF; ++value) {
    ASSERT_EQ(PackRgb565(ColourOfRgb565(static_cast<uint16_t>(value))), value);
  }
}

TEST(DefaultColorTable, IsTheSixteenVgaColours) {
  const auto& table = DefaultColorTable();
  const COLORREF expected[16] = {RGB(0, 0, 0),       RGB(128, 0, 0),   RGB(0, 128, 0),   RGB(128, 128, 0),
                                 RGB(0, 0, 128),     RGB(128, 0, 128), RGB(0, 128, 128), RGB(192, 192, 192),
                                 RGB(128, 128, 128), RGB(255, 0, 0),   RGB(0, 255, 0),   RGB(255, 255, 0),
                                 RGB(0, 0, 255),     RGB(255, 0, 255), RGB(0, 255, 255), RGB(255, 255, 255)};
  for (std::size_t index = 0; index < 16; ++index) {
    // An RGBQUAD stores blue first and a COLORREF red first, so the entry is converted before
    // comparing.
    EXPECT_EQ(ColourOfEntry(table[index]), expected[index]) << index;
    EXPECT_EQ(table[index].rgbReserved, 0);
  }
}

TEST(NearestEntry, PicksTheSmallestSquaredDistanceAndTheLowestIndexOnATie) {
  const auto& vga = DefaultColorTable();
  struct Case {
    COLORREF colour;
    uint8_t index;
  };
  // Distances are summed over the channels: (20, 0, 0) is 400 from black and 108 * 108 = 11664
  // from dark red.
  const Case cases[] = {
      {RGB(20, 0, 0), 0},       // ring 1 of the red tile: black is nearer than dark red
      {RGB(224, 0, 0), 9},      // ring 11: red
      {RGB(122, 0, 0), 1},      // ring 6: dark red
      {RGB(122, 122, 0), 3},    // the yellow tile's ring 6: olive
      {RGB(64, 0, 0), 0},       // 64 from black and from (128, 0, 0): the tie goes to 0
      {RGB(192, 192, 192), 7},  // exact entries map to themselves
      {RGB(160, 160, 160), 7},  // 32 from grey 128 and grey 192 on each channel: the tie goes to 7 over 8
      {RGB(255, 255, 255), 15},
  };
  for (const Case& c : cases) EXPECT_EQ(NearestEntry(vga, c.colour), c.index) << std::hex << c.colour;

  const RGBQUAD twins[] = {{10, 10, 10, 0}, {10, 10, 10, 0}};
  EXPECT_EQ(NearestEntry(twins, RGB(10, 10, 10)), 0) << "equal entries: the first";
}

}  // namespace

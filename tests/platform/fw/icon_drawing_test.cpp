/*
 * Tests drawing a 32-bit bitmap file onto a 16-bit surface with its alpha. IconFile builds the
 * smallest such file in memory, and the tests compare single pixels of the target after DrawIcon.
 * Files that are cut short, empty or of another depth must leave the target as it was.
 */
#include "platform/fw/icon_drawing.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/gdi/colour_conversion.h"

namespace {

void Put32(std::vector<uint8_t>& bytes, size_t at, uint32_t value) {
  // Lowest byte first, as bitmap files need, whatever the byte order of the machine.
  for (size_t i = 0; i < 4; ++i) bytes[at + i] = static_cast<uint8_t>(value >> (8 * i));
}

// A bottom-up 32-bit bitmap file of one row: BGRA pixels.
std::vector<uint8_t> IconFile(const std::vector<uint32_t>& pixels) {
  // 54 bytes are the 14-byte file header and the 40-byte info header; the pixels follow directly,
  // as the offset stored at 10 says.
  std::vector<uint8_t> file(54 + pixels.size() * 4);
  file[0] = 'B';
  file[1] = 'M';
  Put32(file, 10, 54);
  Put32(file, 14, 40);
  Put32(file, 18, static_cast<uint32_t>(pixels.size()));
  Put32(file, 22, 1);
  file[26] = 1;
  file[28] = 32;
  for (size_t i = 0; i < pixels.size(); ++i) Put32(file, 54 + 4 * i, pixels[i]);
  return file;
}

TEST(IconDrawingTest, EachPixelIsMixedOverTheGroundByItsAlpha) {
  std::unique_ptr<DibSection> target = DibSection::Create(4, 1, 16, nullptr);
  ASSERT_NE(target, nullptr);
  // A blue ground shows whether a pixel was left alone, replaced or mixed.
  for (int x = 0; x < 4; ++x) target->SetValue(x, 0, target->ValueOf(RGB(0, 0, 255)));
  // Transparent red, opaque red, half-transparent white.
  DrawIcon(*target, 1, 0, IconFile({0x00FF0000, 0xFFFF0000, 0x80FFFFFF}));
  EXPECT_EQ(target->GetValue(0, 0), PackRgb565(RGB(0, 0, 255))) << "left of the icon";
  EXPECT_EQ(target->GetValue(1, 0), PackRgb565(RGB(0, 0, 255)));
  EXPECT_EQ(target->GetValue(2, 0), PackRgb565(RGB(255, 0, 0)));
  // Alpha 0x80 is 128 of 255: red and green go from 0 to 128, while blue is 255 on both sides and
  // stays.
  EXPECT_EQ(target->GetValue(3, 0), PackRgb565(RGB(128, 128, 255)));
}

TEST(IconDrawingTest, AnythingButA32BitBitmapFileDrawsNothing) {
  std::unique_ptr<DibSection> target = DibSection::Create(2, 1, 16, nullptr);
  ASSERT_NE(target, nullptr);
  std::vector<uint8_t> file = IconFile({0xFFFF0000});
  // Only the stated depth changes.
  file[28] = 24;
  DrawIcon(*target, 0, 0, file);
  std::vector<uint8_t> cut = IconFile({0xFFFF0000, 0xFFFF0000});
  // One byte less than the width of two pixels calls for, so not even the complete first pixel may
  // be drawn.
  cut.resize(cut.size() - 1);
  DrawIcon(*target, 0, 0, cut);
  DrawIcon(*target, 0, 0, {});
  EXPECT_EQ(target->GetValue(0, 0), 0u);
  EXPECT_EQ(target->GetValue(1, 0), 0u);
}

}  // namespace

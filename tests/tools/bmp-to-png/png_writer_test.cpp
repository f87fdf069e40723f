/*
 * Checks EncodePng in two ways: by looking at bytes of the file directly, and by decoding it with
 * libpng and comparing every pixel with the source. SmallImage supplies the picture, and the
 * parameterised cases vary only its bit depth and alpha mask, which decide whether alpha is to be
 * kept.
 */
#include "tools/bmp-to-png/png_writer.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "tests/tools/bmp-to-png/png_decoder.h"

namespace {

constexpr size_t kColourTypeAt = 8 + 8 + 9;  // signature, IHDR length and type, width to depth

// Three by two, every pixel different, alpha from clear to opaque.
BmpImage SmallImage(int bitsPerPixel, uint32_t alphaMask) {
  BmpImage image;
  image.width = 3;
  image.height = 2;
  image.bitsPerPixel = bitsPerPixel;
  image.alphaMask = alphaMask;
  // The alphas vary even when the mask is 0, so a writer that let them through without a mask
  // would be caught.
  image.pixels = {{255, 0, 0, 0}, {0, 255, 0, 64},      {0, 0, 255, 128},
                  {1, 2, 3, 192}, {250, 251, 252, 254}, {9, 8, 7, 255}};
  return image;
}

void ExpectSamePixels(const DecodedPng& png, const BmpImage& image, bool keepAlpha) {
  // The sizes must agree before the loops index the decoded bytes by the image's dimensions. A
  // failed assertion leaves only this helper, not the calling test.
  ASSERT_EQ(png.width, image.width);
  ASSERT_EQ(png.height, image.height);
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      // Four bytes a pixel, row after row: in an image three wide, pixel 1, 1 starts at byte 16.
      const uint8_t* p = &png.rgba[4 * (static_cast<size_t>(y) * image.width + x)];
      const BmpPixel& expected = image.At(x, y);
      EXPECT_EQ((BmpPixel{p[0], p[1], p[2], p[3]}),
                (BmpPixel{expected.r, expected.g, expected.b, keepAlpha ? expected.a : uint8_t{255}}))
          << "pixel " << x << ", " << y;
    }
  }
}

struct FormatCase {
  const char* name;
  int bitsPerPixel;
  uint32_t alphaMask;
  uint8_t colourType;  // 6 RGBA, 2 RGB
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of its raw
// bytes.
void PrintTo(const FormatCase& c, std::ostream* out) { *out << c.name; }

class PngFormat : public ::testing::TestWithParam<FormatCase> {};

TEST_P(PngFormat, KeepsEveryPixelAndAlphaOnlyWhenTheBmpHasAnAlphaMask) {
  const FormatCase& c = GetParam();
  const BmpImage image = SmallImage(c.bitsPerPixel, c.alphaMask);
  const std::vector<uint8_t> file = EncodePng(image);
  ASSERT_GT(file.size(), kColourTypeAt);
  EXPECT_EQ(file[kColourTypeAt], c.colourType);

  std::string error;
  const std::optional<DecodedPng> png = DecodePng(file, error);
  ASSERT_TRUE(png) << error;
  const bool alpha = c.colourType == 6;
  EXPECT_EQ(png->hasAlpha, alpha);
  ExpectSamePixels(*png, image, alpha);
}

// Two cases share 32 bits and differ only in the mask, so the colour type has to follow the mask
// and not the depth.
INSTANTIATE_TEST_SUITE_P(Formats, PngFormat,
                         ::testing::Values(FormatCase{"ThirtyTwoBitsWithAlpha", 32, 0xFF000000, 6},
                                           FormatCase{"ThirtyTwoBitsWithoutAlpha", 32, 0, 2},
                                           FormatCase{"TwentyFourBits", 24, 0, 2}),
                         [](const auto& instance) { return std::string(instance.param.name); });

TEST(PngWriter, EndsWithTheEndChunkAndNothingAfterIt) {
  const std::vector<uint8_t> file = EncodePng(SmallImage(32, 0xFF000000));
  // The end chunk carries no data, so its length, type and checksum are the same twelve bytes in
  // every PNG.
  const std::vector<uint8_t> end = {0, 0, 0, 0, 'I', 'E', 'N', 'D', 0xAE, 0x42, 0x60, 0x82};
  ASSERT_GE(file.size(), end.size());
  EXPECT_TRUE(std::equal(end.begin(), end.end(), file.end() - static_cast<std::ptrdiff_t>(end.size())));
}

}  // namespace

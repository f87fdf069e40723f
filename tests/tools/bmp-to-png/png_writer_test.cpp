#include "tools/bmp-to-png/png_writer.h"

#include <gtest/gtest.h>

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
  image.pixels = {{255, 0, 0, 0}, {0, 255, 0, 64},      {0, 0, 255, 128},
                  {1, 2, 3, 192}, {250, 251, 252, 254}, {9, 8, 7, 255}};
  return image;
}

void ExpectSamePixels(const DecodedPng& png, const BmpImage& image, bool keepAlpha) {
  ASSERT_EQ(png.width, image.width);
  ASSERT_EQ(png.height, image.height);
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      const uint8_t* p = &png.rgba[4 * (static_cast<size_t>(y) * image.width + x)];
      const BmpPixel& expected = image.At(x, y);
      EXPECT_EQ((BmpPixel{p[0], p[1], p[2], p[3]}),
                (BmpPixel{expected.r, expected.g, expected.b, keepAlpha ? expected.a : uint8_t{255}}))
          << "pixel " << x << ", " << y;
    }
  }
}

TEST(PngWriter, KeepsEveryPixelAndItsAlphaWhenTheBmpHasAnAlphaMask) {
  const BmpImage image = SmallImage(32, 0xFF000000);
  const std::vector<uint8_t> file = EncodePng(image);
  ASSERT_GT(file.size(), kColourTypeAt);
  EXPECT_EQ(file[kColourTypeAt], 6) << "RGBA";

  std::string error;
  const std::optional<DecodedPng> png = DecodePng(file, error);
  ASSERT_TRUE(png) << error;
  EXPECT_TRUE(png->hasAlpha);
  ExpectSamePixels(*png, image, true);
}

TEST(PngWriter, WritesOpaqueImagesWithoutAnAlphaChannel) {
  for (const BmpImage& image : {SmallImage(24, 0), SmallImage(32, 0)}) {
    const std::vector<uint8_t> file = EncodePng(image);
    ASSERT_GT(file.size(), kColourTypeAt);
    EXPECT_EQ(file[kColourTypeAt], 2) << "RGB at " << image.bitsPerPixel << " bits";

    std::string error;
    const std::optional<DecodedPng> png = DecodePng(file, error);
    ASSERT_TRUE(png) << error;
    EXPECT_FALSE(png->hasAlpha);
    ExpectSamePixels(*png, image, false);
  }
}

TEST(PngWriter, EndsWithTheEndChunkAndNothingAfterIt) {
  const std::vector<uint8_t> file = EncodePng(SmallImage(32, 0xFF000000));
  const std::vector<uint8_t> end = {0, 0, 0, 0, 'I', 'E', 'N', 'D', 0xAE, 0x42, 0x60, 0x82};
  ASSERT_GE(file.size(), end.size());
  EXPECT_TRUE(std::equal(end.begin(), end.end(), file.end() - static_cast<std::ptrdiff_t>(end.size())));
}

}  // namespace

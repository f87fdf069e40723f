/*
 * Checks the artwork tools' drawing chain from arithmetic to file: trigonometry against the
 * standard library, partial coverage at a shape's edges, reduction to 16-bit colours, and the BMP
 * encoders. The encoders are judged by a round trip in memory: ReadBack parses their bytes with
 * ReadBmp and the result is compared with the source pixels.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "tests/res/bmp_reader.h"
#include "tools/artwork/bmp_writer.h"
#include "tools/artwork/dither565.h"
#include "tools/artwork/paint.h"
#include "tools/artwork/trig.h"

namespace {

TEST(Trigonometry, AgreesWithTheMathLibraryOverManyTurns) {
  // Sixty radians is about nine and a half turns each way, and the step does not divide a turn
  // evenly, so each turn is sampled at different angles.
  for (double angle = -60; angle <= 60; angle += 0.0371) {
    ASSERT_NEAR(Sine(angle), std::sin(angle), 1e-12) << angle;
    ASSERT_NEAR(Cosine(angle), std::cos(angle), 1e-12) << angle;
  }
  for (double angle : {0.0, kPi / 2, kPi, -kPi, 3 * kPi / 2, 2 * kPi}) {
    EXPECT_NEAR(Sine(angle), std::sin(angle), 1e-15) << angle;
    EXPECT_NEAR(Cosine(angle), std::cos(angle), 1e-15) << angle;
  }
}

// Coverage is the share of each pixel's samples inside the shape, with pixel x spanning [x, x + 1).
TEST(Fill, CoversEachPixelByTheShareOfItInsideTheShape) {
  Canvas canvas(3, 2);
  Fill(canvas, Rectangle({0.5, 0.25, 2.0, 1.0}), Rgb(255, 0, 0));
  // The rectangle's numbers are its left, top, right and bottom edges. Pixel 0, 0 is covered over
  // half its width and three quarters of its height, 0.375 in all, while column 2 starts just
  // where the shape ends.
  const double expected[2][3] = {{0.5 * 0.75, 0.75, 0}, {0, 0, 0}};
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 3; ++x) EXPECT_DOUBLE_EQ(canvas.At(x, y).alpha, expected[y][x]) << x << ", " << y;
  }
  // Partial coverage must not darken the colour: this pixel has alpha 0.375 but is still full red.
  EXPECT_DOUBLE_EQ(canvas.Straight(0, 0).r, 1.0);
}

bool RepresentableIn16Bits(uint8_t value, int bits) {
  const int level = value >> (8 - bits);
  // The level's top bits are repeated in the low bits, so that the highest level widens to 255. At
  // 5 bits, 30 has level 3, which widens to 24, so 30 fails; level 4 widens to 33.
  return value == ((level << (8 - bits)) | (level >> (2 * bits - 8)));
}

TEST(Dither565, StoresOnlySixteenBitColoursAndKeepsTheAverage) {
  const Color flat = Rgb(30, 61, 131);
  const Canvas canvas(64, 64, flat);
  const Image8 image = ToImage8Dithered565(canvas);
  double sums[3] = {};
  std::set<int> distinctReds;
  for (const Rgba8& p : image.pixels) {
    ASSERT_TRUE(RepresentableIn16Bits(p.r, 5) && RepresentableIn16Bits(p.g, 6) && RepresentableIn16Bits(p.b, 5))
        << int(p.r) << " " << int(p.g) << " " << int(p.b);
    sums[0] += p.r;
    sums[1] += p.g;
    sums[2] += p.b;
    distinctReds.insert(p.r);
  }
  const double count = static_cast<double>(image.pixels.size());
  // A third of the pixels at 24 and two thirds at 33 average 30, whereas plain rounding would
  // shift the whole area to one level.
  EXPECT_NEAR(sums[0] / count, 30, 0.3);
  EXPECT_NEAR(sums[1] / count, 61, 0.3);
  EXPECT_NEAR(sums[2] / count, 131, 0.3);
  EXPECT_GE(distinctReds.size(), 2u);  // 30 lies between two levels, so both must appear
}

BmpImage ReadBack(const std::vector<uint8_t>& bytes) {
  std::string error;
  std::optional<BmpImage> image = ReadBmp(bytes, error);
  EXPECT_TRUE(image) << error;
  return image.value_or(BmpImage{});
}

// Odd widths need row padding and, at 4 bits, a half-filled last byte.
TEST(BmpWriter, FilesReadBackPixelForPixel) {
  Image8 rgba{
      3, 2, {{1, 2, 3, 0}, {4, 5, 6, 64}, {7, 8, 9, 128}, {10, 11, 12, 192}, {13, 14, 15, 255}, {16, 17, 18, 1}}};

  const BmpImage rgb = ReadBack(EncodeBmp24(rgba));
  const BmpImage withAlpha = ReadBack(EncodeBmp32(rgba));
  ASSERT_EQ(rgb.pixels.size(), rgba.pixels.size());
  ASSERT_EQ(withAlpha.pixels.size(), rgba.pixels.size());
  for (size_t i = 0; i < rgba.pixels.size(); ++i) {
    const Rgba8& p = rgba.pixels[i];
    EXPECT_EQ(rgb.pixels[i], (BmpPixel{p.r, p.g, p.b, 255})) << i;
    EXPECT_EQ(withAlpha.pixels[i], (BmpPixel{p.r, p.g, p.b, p.a})) << i;
  }

  IndexedImage indexed{5, 3, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 15}, {}};
  // Red and green differ in every entry, so a swapped channel or a shifted entry shows up; entry 9
  // is 144, 9, 0.
  for (uint8_t i = 0; i < 16; ++i) indexed.palette[i] = {static_cast<uint8_t>(16 * i), i, 0, 255};
  const BmpImage paletted = ReadBack(EncodeBmp4(indexed));
  EXPECT_EQ(paletted.bitsPerPixel, 4);
  EXPECT_EQ(paletted.indices, indexed.indices);
  EXPECT_EQ(paletted.palette.size(), 16u);
  EXPECT_EQ(paletted.palette[9], (BmpPixel{144, 9, 0, 255}));
}

}  // namespace

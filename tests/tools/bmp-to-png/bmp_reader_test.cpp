/*
 * Feeds ReadBmp small BMP files built in memory and checks the row order, the size limits and the
 * pixel data length. GreyBmp makes a well-formed file, and the refusal tests then damage one
 * property of it, so that the expected error text can be tied to that property.
 */
#include "tools/bmp-to-png/bmp_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

void PutU32(std::vector<uint8_t>& bytes, size_t at, uint32_t value) {
  // BMP numbers are little-endian; shifting gives that order on any host.
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<uint8_t>(value >> (8 * i));
}

// A 24-bit BMP of width by one row per entry of rows, each row a run of one grey level.
std::vector<uint8_t> GreyBmp(int32_t width, int32_t storedHeight, const std::vector<uint8_t>& rows) {
  // Rows are padded to a multiple of four bytes: a width of 2 needs 6 bytes and takes 8.
  const size_t rowBytes = (static_cast<size_t>(width) * 3 + 3) / 4 * 4;
  // The vector starts zeroed, which leaves the compression field at 0, meaning uncompressed.
  std::vector<uint8_t> bytes(54 + rowBytes * rows.size());
  bytes[0] = 'B';
  bytes[1] = 'M';
  PutU32(bytes, 2, static_cast<uint32_t>(bytes.size()));
  PutU32(bytes, 10, 54);
  PutU32(bytes, 14, 40);
  PutU32(bytes, 18, static_cast<uint32_t>(width));
  PutU32(bytes, 22, static_cast<uint32_t>(storedHeight));
  bytes[26] = 1;
  bytes[28] = 24;
  for (size_t row = 0; row < rows.size(); ++row) {
    std::fill_n(bytes.begin() + 54 + static_cast<std::ptrdiff_t>(row * rowBytes), width * 3, rows[row]);
  }
  return bytes;
}

TEST(BmpReader, ReadsBottomUpAndTopDownRowsInScreenOrder) {
  std::string error;
  const std::optional<BmpImage> bottomUp = ReadBmp(GreyBmp(2, 2, {10, 20}), error);
  ASSERT_TRUE(bottomUp) << error;
  // A positive stored height means the first stored row is the bottom one, so 20, stored last, is
  // on top.
  EXPECT_EQ(bottomUp->At(1, 0).g, 20);
  EXPECT_EQ(bottomUp->At(1, 1).g, 10);

  const std::optional<BmpImage> topDown = ReadBmp(GreyBmp(2, -2, {10, 20}), error);
  ASSERT_TRUE(topDown) << error;
  EXPECT_EQ(topDown->height, 2);
  EXPECT_EQ(topDown->At(1, 0).g, 10);
  EXPECT_EQ(topDown->At(1, 1).g, 20);
}

TEST(BmpReader, RefusesSizesThatCannotBeAnImage) {
  struct Case {
    int32_t width;
    int32_t storedHeight;
    const char* error;
  };
  std::string error;
  ASSERT_TRUE(ReadBmp(GreyBmp(1, 1, {0}), error)) << "the unchanged file is good: " << error;
  // A negative height is legal and means top-down, but INT32_MIN has no positive counterpart in 32
  // bits. A negative width has no such meaning.
  for (const Case& c : {Case{0, 1, "empty image"}, Case{1, 0, "empty image"}, Case{-1, 1, "empty image"},
                        Case{1, INT32_MIN, "image too large"}, Case{MaxBmpEdge + 1, 1, "image too large"},
                        Case{INT32_MAX, 1, "image too large"}}) {
    std::vector<uint8_t> bytes = GreyBmp(1, 1, {0});
    // The pixel data still fits one pixel, so these errors also show that the dimensions are
    // judged before the data's length.
    PutU32(bytes, 18, static_cast<uint32_t>(c.width));
    PutU32(bytes, 22, static_cast<uint32_t>(c.storedHeight));
    EXPECT_EQ(ReadBmp(bytes, error), std::nullopt) << c.width << " x " << c.storedHeight;
    EXPECT_EQ(error, c.error) << c.width << " x " << c.storedHeight;
  }
}

TEST(BmpReader, RefusesPixelDataOfTheWrongSize) {
  std::vector<uint8_t> bytes = GreyBmp(3, 2, {1, 2});
  bytes.resize(bytes.size() - 4);
  // The file size field is corrected to match the cut, leaving only the pixel data wrong: 20 bytes
  // where two rows of 12 are due.
  PutU32(bytes, 2, static_cast<uint32_t>(bytes.size()));
  std::string error;
  EXPECT_EQ(ReadBmp(bytes, error), std::nullopt);
  EXPECT_EQ(error, "pixel data size differs from the image's size");
}

}  // namespace

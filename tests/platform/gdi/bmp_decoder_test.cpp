/*
 * Checks the bitmap file decoder against files built in memory, so that no picture files are
 * needed. One table pairs each supported layout with a function for the stored pixel values and
 * another for the colours expected after decoding, and a single test walks through it. The damage
 * test starts from a file known to decode and changes a few bytes, or builds a file with one bad
 * property, and expects a null result. The last test covers what a bitmap object holds after a
 * failed load.
 */
#include "platform/gdi/bmp_decoder.h"

#include <gtest/gtest.h>

#include "bmp_builder.h"
#include "platform/gdi/bitmap.h"
#include "platform/gdi/colour_conversion.h"

namespace {

// A 5 x 3 picture whose colour depends on the position, so that a flipped, shifted or mis-strided
// row shows.
COLORREF ColourAt(int32_t x, int32_t y) {
  // In the 5 x 3 picture red runs from 10 to 170 and green from 0 to 160, so neither wraps round
  // in its byte and no two pixels share a colour.
  return RGB(static_cast<uint8_t>(40 * x + 10), static_cast<uint8_t>(80 * y), 200);
}

// pixel gives what the file stores and expected what the decoded bitmap must show, both with y
// counted from the top whatever the file's row order.
struct Picture {
  const char* name;
  BmpFormat format;
  std::function<uint32_t(int32_t, int32_t)> pixel;
  // This can differ from the file's depth: 8-bit and 32-bit files come out as 24-bit bitmaps.
  unsigned depth;  // of the decoded bitmap
  std::function<COLORREF(int32_t, int32_t)> expected;
};

// Entry i is a grey of 10 * i, so a colour read back tells which index was used. Counts up to 26
// keep the value within a byte.
std::vector<RGBQUAD> GreyRamp(int count) {
  std::vector<RGBQUAD> table;
  for (int i = 0; i < count; ++i)
    table.push_back(
        RGBQUAD{static_cast<uint8_t>(i * 10), static_cast<uint8_t>(i * 10), static_cast<uint8_t>(i * 10), 0});
  return table;
}

// Blue goes in the lowest byte because the file stores it first: RGB(10, 0, 200) becomes 0x0A00C8.
uint32_t Bgr(COLORREF c) { return uint32_t{GetBValue(c)} | uint32_t{GetGValue(c)} << 8 | uint32_t{GetRValue(c)} << 16; }
// A 16-bit bitmap cannot hold the exact colour, so the expected one is taken through the same
// packing and back.
COLORREF Via565(COLORREF c) { return ColourOfRgb565(PackRgb565(c)); }

std::vector<Picture> Pictures() {
  // Indices run from 0 to 14, a different one for each pixel, which is why a table of 15 entries
  // is enough for the 8-bit picture.
  auto grey = [](int32_t x, int32_t y) { return uint32_t(x + 5 * y); };
  auto greyColour = [](int32_t x, int32_t y) {
    auto v = static_cast<uint8_t>((x + 5 * y) * 10);
    return RGB(v, v, v);
  };
  auto pack565 = [](int32_t x, int32_t y) { return uint32_t{PackRgb565(ColourAt(x, y))}; };
  // Keeps the top five bits of each channel, red highest. (170, 80, 200) gives 21, 10 and 25,
  // stored as 0x5559.
  auto pack555 = [](int32_t x, int32_t y) {
    const COLORREF c = ColourAt(x, y);
    return uint32_t(GetRValue(c) >> 3) << 10 | uint32_t(GetGValue(c) >> 3) << 5 | uint32_t(GetBValue(c) >> 3);
  };
  auto expect555 = [](int32_t x, int32_t y) {
    const COLORREF c = ColourAt(x, y);
    auto five = [](uint8_t v) {
      const unsigned f = v >> 3;
      // Spreads 0 to 31 over 0 to 255, rounding to the nearest: 16 becomes 4095 / 31 = 132 and 31
      // becomes 255.
      return static_cast<uint8_t>((f * 255 + 15) / 31);
    };
    // The decoded bitmap holds 5-6-5 values, so the widened 5-5-5 colour goes through that packing
    // as well.
    return Via565(RGB(five(GetRValue(c)), five(GetGValue(c)), five(GetBValue(c))));
  };
  auto bgr = [](int32_t x, int32_t y) { return Bgr(ColourAt(x, y)); };
  // Top-down entries share the functions of their bottom-up twins, so both orders must decode to
  // the same picture. The plain 32-bit entry sets its fourth byte to 0xFF, which must not affect
  // the colour.
  return {
      {"4-bit", BmpFormat{}.Size(5, 3).Bits(4).Table(GreyRamp(16)), grey, 4, greyColour},
      {"4-bit top-down", BmpFormat{}.Size(5, 3).Bits(4).TopDown().Table(GreyRamp(16)), grey, 4, greyColour},
      {"8-bit", BmpFormat{}.Size(5, 3).Bits(8).Table(GreyRamp(15)), grey, 24, greyColour},
      {"16-bit 5-5-5", BmpFormat{}.Size(5, 3).Bits(16), pack555, 16, expect555},
      {"16-bit bit fields", BmpFormat{}.Size(5, 3).Bits(16).Fields({0xF800, 0x07E0, 0x001F}), pack565, 16,
       [](int32_t x, int32_t y) { return Via565(ColourAt(x, y)); }},
      {"16-bit bit fields in a large header",
       BmpFormat{}.Size(5, 3).Bits(16).Header(108).Fields({0xF800, 0x07E0, 0x001F}), pack565, 16,
       [](int32_t x, int32_t y) { return Via565(ColourAt(x, y)); }},
      {"24-bit", BmpFormat{}.Size(5, 3).Bits(24), bgr, 24, ColourAt},
      {"24-bit top-down", BmpFormat{}.Size(5, 3).Bits(24).TopDown(), bgr, 24, ColourAt},
      {"32-bit", BmpFormat{}.Size(5, 3).Bits(32),
       [](int32_t x, int32_t y) { return Bgr(ColourAt(x, y)) | 0xFF000000u; }, 24, ColourAt},
      {"32-bit bit fields, red lowest", BmpFormat{}.Size(5, 3).Bits(32).Fields({0x000000FF, 0x0000FF00, 0x00FF0000}),
       [](int32_t x, int32_t y) {
         // Red sits in the low byte to match the masks; a decoder that ignored them would swap red
         // and blue.
         const COLORREF c = ColourAt(x, y);
         return uint32_t{GetRValue(c)} | uint32_t{GetGValue(c)} << 8 | uint32_t{GetBValue(c)} << 16;
       },
       24, ColourAt},
  };
}

TEST(DecodeBmp, ReadsEveryDepthAndRowOrder) {
  for (const Picture& picture : Pictures()) {
    const std::vector<uint8_t> file = BuildBmp(picture.format, picture.pixel);
    const std::unique_ptr<DibSection> dib = DecodeBmp(file);
    ASSERT_TRUE(dib) << picture.name;
    EXPECT_EQ(dib->Width(), 5) << picture.name;
    EXPECT_EQ(dib->Height(), 3) << picture.name;
    EXPECT_EQ(dib->BitsPerPixel(), picture.depth) << picture.name;
    // Comparing colours and not raw values lets one loop check paletted and direct bitmaps alike.
    for (int32_t y = 0; y < 3; ++y)
      for (int32_t x = 0; x < 5; ++x)
        EXPECT_EQ(dib->ColourOf(dib->GetValue(x, y)), picture.expected(x, y))
            << picture.name << " at " << x << "," << y;
  }
}

TEST(DecodeBmp, KeepsTheIndicesAndTheTableOfAFourBitPicture) {
  std::vector<RGBQUAD> table(3);
  // The fields are in the order blue, green, red, so this is dark red.
  table[2] = RGBQUAD{0, 0, 128, 0};
  const auto dib = DecodeBmp(BuildBmp(BmpFormat{}.Size(3, 1).Bits(4).Table(table),
                                      [](int32_t x, int32_t) { return uint32_t(x == 1 ? 2 : 0); }));
  ASSERT_TRUE(dib);
  EXPECT_EQ(dib->GetValue(1, 0), 2u);
  EXPECT_EQ(dib->ColourOf(2), RGB(128, 0, 0));
  EXPECT_EQ(dib->ColourOf(9), RGB(0, 0, 0)) << "entries the file does not give are black";
}

// Each damage makes the whole picture unreadable; none reads outside the bytes given.
TEST(DecodeBmp, RefusesDamagedOrUnsupportedFiles) {
  // The file has 54 bytes of headers and two rows of 12 bytes, 78 in all.
  const auto good = [] {
    return BuildBmp(BmpFormat{}.Size(4, 2).Bits(24), [](int32_t, int32_t) { return 0x123456u; });
  };
  // The positions are file offsets, with numbers stored low byte first: 10 is the start of the
  // pixels, 14 the header size, 18 the width, 22 the height, 26 the planes, 28 the bits per pixel
  // and 30 the compression.
  auto patched = [&](std::size_t at, std::initializer_list<uint8_t> bytes) {
    std::vector<uint8_t> file = good();
    std::copy(bytes.begin(), bytes.end(), file.begin() + static_cast<std::ptrdiff_t>(at));
    return file;
  };
  auto truncated = [&](std::size_t size) {
    std::vector<uint8_t> file = good();
    file.resize(size);
    return file;
  };
  // The unpatched file must decode, or the refusals below would prove nothing about the damage.
  ASSERT_TRUE(DecodeBmp(good()));
  struct Case {
    const char* what;
    std::vector<uint8_t> file;
  };
  // Some values are chosen for the arithmetic they upset. The most negative height has no positive
  // counterpart to flip to, and a width of 0x10000000 at 24 bits needs more bits per row than
  // 32-bit arithmetic can count. A header size of 256 reaches beyond the 78 bytes.
  const Case cases[] = {
      {"empty", {}},
      {"not a bitmap", patched(0, {'P', 'K'})},
      {"header cut short", truncated(30)},
      {"last row cut short", truncated(good().size() - 1)},
      {"pixels said to start past the end", patched(10, {0xFF, 0xFF, 0xFF, 0x7F})},
      {"pixels said to start inside the header", patched(10, {20, 0, 0, 0})},
      {"header size too small (OS/2 core header)", patched(14, {12, 0, 0, 0})},
      {"header size past the end", patched(14, {0, 1, 0, 0})},
      {"zero width", patched(18, {0, 0, 0, 0})},
      {"negative width", patched(18, {0xFC, 0xFF, 0xFF, 0xFF})},
      {"zero height", patched(22, {0, 0, 0, 0})},
      {"the most negative height", patched(22, {0, 0, 0, 0x80})},
      {"huge width", patched(18, {0, 0, 0, 0x10})},
      {"two planes", patched(26, {2, 0})},
      {"1 bit per pixel", patched(28, {1, 0})},
      {"RLE compression", patched(30, {1, 0, 0, 0})},
      {"PNG compression", patched(30, {5, 0, 0, 0})},
      {"bit fields at 24 bits", patched(30, {3, 0, 0, 0})},
      {"more colours than the depth holds",
       [] {
         auto f = BuildBmp(BmpFormat{}.Size(1, 1).Bits(4).Table(GreyRamp(16)), [](int32_t, int32_t) { return 0u; });
         // Offset 46 holds the number of colours used; 4 bits can name only 16.
         f[46] = 17;
         return f;
       }()},
      {"colour table past the end",
       [] {
         auto f = BuildBmp(BmpFormat{}.Size(1, 1).Bits(8).Table(GreyRamp(2)), [](int32_t, int32_t) { return 0u; });
         // A full table takes 1024 bytes, while only 12 follow the headers here: two entries and
         // one padded row.
         f[46] = 0;
         return f;
       }()},  // 0 means all 256 entries
      {"scattered mask bits",
       BuildBmp(BmpFormat{}.Size(1, 1).Bits(16).Fields({0xF00F, 0x07E0, 0x001F}), [](int32_t, int32_t) { return 0u; })},
      {"mask wider than a 16-bit pixel", BuildBmp(BmpFormat{}.Size(1, 1).Bits(16).Fields({0x1F0000, 0x07E0, 0x001F}),
                                                  [](int32_t, int32_t) { return 0u; })},
  };
  for (const Case& c : cases) EXPECT_EQ(DecodeBmp(c.file), nullptr) << c.what;
}

TEST(CBitmap, LoadBitmapLeavesItEmptyWhenTheBytesAreNoPicture) {
  CBitmap bitmap;
  // The bitmap starts with contents, so the test can tell that a failed load drops them and does
  // not keep the old picture.
  ASSERT_TRUE(bitmap.CreateDIBSection(2, 2, 1, 16, nullptr));
  EXPECT_FALSE(bitmap.LoadBitmap(std::span<const uint8_t>()));
  EXPECT_EQ(bitmap.GetSafeHandle(), nullptr);
  // A failed load leaves the object usable for the next one.
  EXPECT_TRUE(bitmap.LoadBitmap(BuildBmp(BmpFormat{}.Size(2, 2), [](int32_t, int32_t) { return 0u; })));
}

}  // namespace

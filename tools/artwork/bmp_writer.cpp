/*
 * Builds a BMP file as a byte vector in file order. Each encoder gets the headers from BeginFile,
 * appends any colour table or masks, then the rows from the last to the first. Nothing is patched
 * afterwards, so the sizes and offsets that BeginFile computes must match exactly what the encoder
 * goes on to write.
 */
#include "tools/artwork/bmp_writer.h"

#include <cstddef>

namespace {

constexpr uint32_t kFileHeaderSize = 14;
constexpr uint32_t kInfoHeaderSize = 40;
constexpr uint32_t kV4HeaderSize = 108;
constexpr uint32_t kBiRgb = 0;
constexpr uint32_t kBiBitfields = 3;
constexpr int32_t kPixelsPerMetre = 2835;         // 72 dpi
constexpr uint32_t kColorSpaceSrgb = 0x73524742;  // 'sRGB'

// Appends little-endian values to a vector it only refers to, so the vector must outlive it. A
// second writer on the same vector carries on at its end.
class ByteWriter {
 public:
  explicit ByteWriter(std::vector<uint8_t>& bytes) : m_bytes(bytes) {}
  void U8(uint8_t value) { m_bytes.push_back(value); }
  void U16(uint16_t value) {
    U8(static_cast<uint8_t>(value));
    U8(static_cast<uint8_t>(value >> 8));
  }
  void U32(uint32_t value) {
    U16(static_cast<uint16_t>(value));
    U16(static_cast<uint16_t>(value >> 16));
  }
  void I32(int32_t value) { U32(static_cast<uint32_t>(value)); }
  void Zeros(size_t count) { m_bytes.insert(m_bytes.end(), count, 0); }

 private:
  std::vector<uint8_t>& m_bytes;
};

// Rounds a row up to whole 32-bit units: 5 pixels at 24 bits are 120 bits, (120 + 31) / 32 * 4 =
// 16 bytes, one of them padding.
uint32_t RowBytes(int width, int bitsPerPixel) { return (static_cast<uint32_t>(width) * bitsPerPixel + 31) / 32 * 4; }

struct Layout {
  int width;
  int height;
  int bitsPerPixel;
  uint32_t headerSize;
  uint32_t compression;
  uint32_t colors;
};

// File header and the common part of the info header; the caller adds what follows.
std::vector<uint8_t> BeginFile(const Layout& layout) {
  const uint32_t imageSize = RowBytes(layout.width, layout.bitsPerPixel) * layout.height;
  // Four bytes per colour: 14 + 40 + 64 = 118 for the 16-colour file, 14 + 108 = 122 at 32 bits.
  const uint32_t pixelOffset = kFileHeaderSize + layout.headerSize + 4 * layout.colors;
  std::vector<uint8_t> bytes;
  bytes.reserve(pixelOffset + imageSize);
  ByteWriter out(bytes);
  out.U8('B');
  out.U8('M');
  out.U32(pixelOffset + imageSize);
  out.U32(0);
  out.U32(pixelOffset);
  out.U32(layout.headerSize);
  out.I32(layout.width);
  out.I32(layout.height);  // positive: bottom-up
  out.U16(1);
  out.U16(static_cast<uint16_t>(layout.bitsPerPixel));
  out.U32(layout.compression);
  out.U32(imageSize);
  out.I32(kPixelsPerMetre);
  out.I32(kPixelsPerMetre);
  out.U32(layout.colors);
  out.U32(0);  // every colour is important
  return bytes;
}

// Rows bottom-up, each pixel as B, G, R and, at 32 bits, A; each row padded to four bytes.
void WriteDirectPixels(ByteWriter& out, const Image8& image, int bitsPerPixel) {
  const uint32_t rowBytes = RowBytes(image.width, bitsPerPixel);
  for (int y = image.height - 1; y >= 0; --y) {
    for (int x = 0; x < image.width; ++x) {
      const Rgba8& p = image.At(x, y);
      out.U8(p.b);
      out.U8(p.g);
      out.U8(p.r);
      if (bitsPerPixel == 32) out.U8(p.a);
    }
    out.Zeros(rowBytes - static_cast<size_t>(image.width) * bitsPerPixel / 8);
  }
}

}  // namespace

std::vector<uint8_t> EncodeBmp24(const Image8& image) {
  std::vector<uint8_t> bytes = BeginFile({image.width, image.height, 24, kInfoHeaderSize, kBiRgb, 0});
  ByteWriter out(bytes);
  WriteDirectPixels(out, image, 24);
  return bytes;
}

std::vector<uint8_t> EncodeBmp4(const IndexedImage& image) {
  std::vector<uint8_t> bytes = BeginFile({image.width, image.height, 4, kInfoHeaderSize, kBiRgb, 16});
  ByteWriter out(bytes);
  // The header promises 16 entries, so the palette must hold exactly that many or the pixels start
  // at the wrong offset.
  for (const Rgba8& entry : image.palette) {
    out.U8(entry.b);
    out.U8(entry.g);
    out.U8(entry.r);
    out.U8(0);
  }
  const uint32_t rowBytes = RowBytes(image.width, 4);
  for (int y = image.height - 1; y >= 0; --y) {
    for (int x = 0; x < image.width; x += 2) {
      // An odd width leaves the last low half at 0. At width 5 a row has 3 bytes of pixels and 1
      // of padding.
      const uint8_t right = x + 1 < image.width ? image.At(x + 1, y) : 0;
      out.U8(static_cast<uint8_t>((image.At(x, y) << 4) | (right & 0x0F)));
    }
    out.Zeros(rowBytes - (static_cast<size_t>(image.width) + 1) / 2);
  }
  return bytes;
}

std::vector<uint8_t> EncodeBmp32(const Image8& image) {
  std::vector<uint8_t> bytes = BeginFile({image.width, image.height, 32, kV4HeaderSize, kBiBitfields, 0});
  ByteWriter out(bytes);
  // These fields fill the 68 bytes by which the V4 header exceeds the 40 already written: 16 of
  // masks, 4 of colour space and 48 of zeros.
  out.U32(0x00FF0000);  // red mask
  out.U32(0x0000FF00);  // green mask
  out.U32(0x000000FF);  // blue mask
  out.U32(0xFF000000);  // alpha mask
  out.U32(kColorSpaceSrgb);
  out.Zeros(36 + 12);  // endpoints and gamma, unused with sRGB
  WriteDirectPixels(out, image, 32);
  return bytes;
}

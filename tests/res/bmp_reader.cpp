/*
 * Turns the bytes of an uncompressed BMP file into pixels with row 0 at the top, or refuses them
 * with a reason. ReadBmp goes through the headers, the channel masks, the colour table and the
 * size of the pixel data in that order, since each step uses fields read before it. The pixel
 * loops rely on that last size check and do not repeat it.
 */
#include "tests/res/bmp_reader.h"

#include <bit>

namespace {

constexpr uint32_t kBiRgb = 0;
constexpr uint32_t kBiBitfields = 3;

// BMP numbers are little-endian: the bytes 0x28, 0x00 read as 40. The caller sees to it that the
// bytes exist.
uint32_t U16(std::span<const uint8_t> b, size_t at) { return b[at] | b[at + 1] << 8; }
uint32_t U32(std::span<const uint8_t> b, size_t at) { return U16(b, at) | U16(b, at + 2) << 16; }

uint8_t Channel(uint32_t value, uint32_t mask) {
  // An absent channel reads as 255, which makes pixels without an alpha mask opaque. It also keeps
  // a zero mask away from the shifts by 32 and the division by zero below.
  if (mask == 0) return 255;
  const uint32_t field = (value & mask) >> std::countr_zero(mask);
  const uint32_t top = mask >> std::countr_zero(mask);
  // Scales the field to 0..255 whatever its width: a five-bit 31 gives 255, and 16 gives 16 * 255
  // / 31 = 131.
  return static_cast<uint8_t>(field * 255 / top);
}

std::optional<BmpImage> Fail(std::string& error, std::string message) {
  error = std::move(message);
  return std::nullopt;
}

}  // namespace

std::optional<BmpImage> ReadBmp(std::span<const uint8_t> bytes, std::string& error) {
  // 54 is the 14-byte file header plus the smallest info header of 40, so the fixed fields below
  // can be read before the header's own size is known.
  if (bytes.size() < 54 || bytes[0] != 'B' || bytes[1] != 'M') return Fail(error, "not a BMP file");
  if (U32(bytes, 2) != bytes.size()) return Fail(error, "file size field differs from the file's size");
  const uint32_t pixelOffset = U32(bytes, 10);

  BmpImage image;
  image.headerSize = U32(bytes, 14);
  if (image.headerSize != 40 && image.headerSize != 108 && image.headerSize != 124) {
    return Fail(error, "unknown info header size " + std::to_string(image.headerSize));
  }
  if (14 + image.headerSize > bytes.size()) return Fail(error, "truncated info header");
  image.width = static_cast<int32_t>(U32(bytes, 18));
  const int32_t storedHeight = static_cast<int32_t>(U32(bytes, 22));
  // A positive height means that the bottom row is stored first, a negative one the top row.
  const bool bottomUp = storedHeight > 0;
  image.height = bottomUp ? storedHeight : -storedHeight;
  if (U16(bytes, 26) != 1) return Fail(error, "planes must be 1");
  image.bitsPerPixel = static_cast<int>(U16(bytes, 28));
  image.compression = U32(bytes, 30);
  if (image.width <= 0 || image.height <= 0) return Fail(error, "empty image");

  // Without bit fields a 32-bit pixel is stored blue, green, red, unused; the zero fourth mask
  // makes Channel answer 255 for alpha.
  uint32_t masks[4] = {0x00FF0000, 0x0000FF00, 0x000000FF, 0};
  if (image.compression == kBiBitfields) {
    if (image.bitsPerPixel != 32 || image.headerSize < 108)
      return Fail(error, "bit fields only read at 32 bits with a V4 header");
    // In a V4 or V5 header the four masks follow the first 40 bytes, at 14 + 40 = 54.
    for (int i = 0; i < 4; ++i) masks[i] = U32(bytes, 54 + 4 * i);
    image.alphaMask = masks[3];
  } else if (image.compression != kBiRgb) {
    return Fail(error, "compressed BMP");
  }

  if (image.bitsPerPixel == 1 || image.bitsPerPixel == 4 || image.bitsPerPixel == 8) {
    uint32_t colors = U32(bytes, 46);
    // Zero stands for a full table, 16 colours at 4 bits.
    if (colors == 0) colors = 1u << image.bitsPerPixel;
    const size_t tableAt = 14 + image.headerSize;
    if (colors > (1u << image.bitsPerPixel) || tableAt + 4 * colors > pixelOffset)
      return Fail(error, "bad colour table");
    for (uint32_t i = 0; i < colors; ++i) {
      image.palette.push_back({bytes[tableAt + 4 * i + 2], bytes[tableAt + 4 * i + 1], bytes[tableAt + 4 * i], 255});
    }
  } else if (image.bitsPerPixel != 24 && image.bitsPerPixel != 32) {
    return Fail(error, "unsupported depth " + std::to_string(image.bitsPerPixel));
  }

  // Rows are padded to 4 bytes: 150 pixels at 4 bits are 600 bits, (600 + 31) / 32 = 19 words, 76
  // bytes.
  const size_t rowBytes = (static_cast<size_t>(image.width) * image.bitsPerPixel + 31) / 32 * 4;
  if (pixelOffset + rowBytes * image.height != bytes.size())
    return Fail(error, "pixel data size differs from the image's size");

  for (int y = 0; y < image.height; ++y) {
    const size_t row = pixelOffset + rowBytes * static_cast<size_t>(bottomUp ? image.height - 1 - y : y);
    for (int x = 0; x < image.width; ++x) {
      switch (image.bitsPerPixel) {
        case 24:
          image.pixels.push_back({bytes[row + 3 * x + 2], bytes[row + 3 * x + 1], bytes[row + 3 * x], 255});
          break;
        case 32: {
          const uint32_t value = U32(bytes, row + 4 * static_cast<size_t>(x));
          image.pixels.push_back(
              {Channel(value, masks[0]), Channel(value, masks[1]), Channel(value, masks[2]), Channel(value, masks[3])});
          break;
        }
        default: {
          const int perByte = 8 / image.bitsPerPixel;
          const uint8_t byte = bytes[row + x / perByte];
          // The leftmost pixel sits in the highest bits: at 4 bits x = 0 shifts by 4 and x = 1 by
          // 0.
          const int shift = 8 - image.bitsPerPixel * (x % perByte + 1);
          const uint8_t index = static_cast<uint8_t>((byte >> shift) & ((1 << image.bitsPerPixel) - 1));
          // A table may hold fewer colours than the depth can number.
          if (index >= image.palette.size()) return Fail(error, "colour index beyond the table");
          image.indices.push_back(index);
          image.pixels.push_back(image.palette[index]);
        }
      }
    }
  }
  return image;
}

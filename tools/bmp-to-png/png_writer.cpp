#include "tools/bmp-to-png/png_writer.h"

#include <zlib.h>

#include <stdexcept>
#include <string_view>

namespace {

constexpr uint8_t kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr uint8_t kColourTypeRgb = 2;
constexpr uint8_t kColourTypeRgba = 6;
constexpr uint8_t kFilterNone = 0;

void PutU32(std::vector<uint8_t>& out, uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(value >> shift));
}

// Length, type, data and the CRC of type and data, all big-endian.
void PutChunk(std::vector<uint8_t>& out, std::string_view type, const std::vector<uint8_t>& data) {
  PutU32(out, static_cast<uint32_t>(data.size()));
  const size_t typeAt = out.size();
  out.insert(out.end(), type.begin(), type.end());
  out.insert(out.end(), data.begin(), data.end());
  const uLong crc = crc32_z(crc32_z(0, nullptr, 0), out.data() + typeAt, out.size() - typeAt);
  PutU32(out, static_cast<uint32_t>(crc));
}

bool HasAlpha(const BmpImage& image) { return image.bitsPerPixel == 32 && image.alphaMask != 0; }

// Each row as a filter byte and then the pixels left to right, top row first.
std::vector<uint8_t> Scanlines(const BmpImage& image, bool alpha) {
  std::vector<uint8_t> rows;
  rows.reserve(static_cast<size_t>(image.height) * (1 + image.width * (alpha ? 4 : 3)));
  for (int y = 0; y < image.height; ++y) {
    rows.push_back(kFilterNone);
    for (int x = 0; x < image.width; ++x) {
      const BmpPixel& p = image.At(x, y);
      rows.insert(rows.end(), {p.r, p.g, p.b});
      if (alpha) rows.push_back(p.a);
    }
  }
  return rows;
}

std::vector<uint8_t> Deflate(const std::vector<uint8_t>& raw) {
  uLongf size = compressBound(raw.size());
  std::vector<uint8_t> packed(size);
  if (compress2(packed.data(), &size, raw.data(), raw.size(), Z_BEST_COMPRESSION) != Z_OK) {
    throw std::runtime_error("zlib could not compress the image");
  }
  packed.resize(size);
  return packed;
}

}  // namespace

std::vector<uint8_t> EncodePng(const BmpImage& image) {
  const bool alpha = HasAlpha(image);
  std::vector<uint8_t> header;
  PutU32(header, static_cast<uint32_t>(image.width));
  PutU32(header, static_cast<uint32_t>(image.height));
  header.insert(header.end(), {8, alpha ? kColourTypeRgba : kColourTypeRgb, 0, 0, 0});  // no interlace

  std::vector<uint8_t> file(std::begin(kSignature), std::end(kSignature));
  PutChunk(file, "IHDR", header);
  PutChunk(file, "IDAT", Deflate(Scanlines(image, alpha)));
  PutChunk(file, "IEND", {});
  return file;
}

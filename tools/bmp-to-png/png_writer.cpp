/*
 * Turns a decoded BMP image into a complete PNG file in memory. EncodePng settles once whether
 * alpha is kept and uses that answer for both the header's colour type and the row layout; the two
 * must agree, because a reader works out the row length from the header.
 */
#include "tools/bmp-to-png/png_writer.h"

#include "tools/png/png_chunks.h"

namespace {

constexpr uint8_t kColourTypeRgb = 2;
constexpr uint8_t kColourTypeRgba = 6;
constexpr uint8_t kFilterNone = 0;

bool HasAlpha(const BmpImage& image) { return image.bitsPerPixel == 32 && image.alphaMask != 0; }

// Each row as a filter byte and then the pixels left to right, top row first.
std::vector<uint8_t> Scanlines(const BmpImage& image, bool alpha) {
  std::vector<uint8_t> rows;
  // One filter byte per row plus the pixels: a 2 x 2 image with alpha takes 2 * (1 + 8) = 18
  // bytes.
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

}  // namespace

std::vector<uint8_t> EncodePng(const BmpImage& image) {
  const bool alpha = HasAlpha(image);
  std::vector<uint8_t> header;
  PutPngU32(header, static_cast<uint32_t>(image.width));
  PutPngU32(header, static_cast<uint32_t>(image.height));
  header.insert(header.end(), {8, alpha ? kColourTypeRgba : kColourTypeRgb, 0, 0, 0});  // no interlace

  std::vector<uint8_t> file(std::begin(PngSignature), std::end(PngSignature));
  // PNG requires IHDR first and IEND last.
  PutPngChunk(file, "IHDR", header);
  PutPngChunk(file, "IDAT", DeflatePng(Scanlines(image, alpha)));
  PutPngChunk(file, "IEND", {});
  return file;
}

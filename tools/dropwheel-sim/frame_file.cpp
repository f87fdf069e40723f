/*
 * Saves a frame as a 24-bit BMP file. WriteFrameFile copies the frame into a fresh 24-bit surface,
 * EncodeBmp puts the headers in front of that surface's bytes, and ReplaceFile writes the result.
 * The copy lets the encoder assume one pixel layout whatever depth the frame has.
 */
#include "tools/dropwheel-sim/frame_file.h"

#include <vector>

#include "files/replace_file.h"

namespace {

// The file header and the info header; their sum is also the offset of the pixels.
constexpr uint32_t HeadersSize = 14 + 40;

// BMP fields are little-endian, so 0x1234 is stored as 34 12.
void Put16(std::vector<uint8_t>& out, uint32_t value) {
  out.push_back(static_cast<uint8_t>(value));
  out.push_back(static_cast<uint8_t>(value >> 8));
}
void Put32(std::vector<uint8_t>& out, uint32_t value) {
  Put16(out, value & 0xFFFF);
  Put16(out, value >> 16);
}

// A 24-bit surface's rows are already a bitmap file's pixel array: bottom-up, padded to 4 bytes.
std::vector<uint8_t> EncodeBmp(const BITMAP& picture) {
  // bmWidthBytes includes the row padding: 5 pixels take 15 bytes, padded to 16.
  const auto imageSize = static_cast<uint32_t>(picture.bmWidthBytes) * static_cast<uint32_t>(picture.bmHeight);
  std::vector<uint8_t> file;
  file.reserve(HeadersSize + imageSize);
  file.push_back('B');
  file.push_back('M');
  Put32(file, HeadersSize + imageSize);
  Put32(file, 0);
  Put32(file, HeadersSize);
  Put32(file, 40);
  Put32(file, static_cast<uint32_t>(picture.bmWidth));
  // A positive height marks the rows as bottom-up, matching the surface.
  Put32(file, static_cast<uint32_t>(picture.bmHeight));
  Put16(file, 1);
  Put16(file, 24);
  Put32(file, 0);  // BI_RGB
  Put32(file, imageSize);
  Put32(file, 2835);  // 72 dots per inch
  Put32(file, 2835);
  Put32(file, 0);
  Put32(file, 0);
  const auto* pixels = static_cast<const uint8_t*>(picture.bmBits);
  file.insert(file.end(), pixels, pixels + imageSize);
  return file;
}

}  // namespace

std::error_code WriteFrameFile(const std::filesystem::path& path, const CDibSurface& frame) {
  // An empty back buffer is one whose memory could not be had.
  const BITMAP& source = frame.Description();
  CDibSurface picture;
  if (frame.IsEmpty() || !picture.Create(source.bmWidth, source.bmHeight, 1, 24, nullptr)) {
    return std::make_error_code(std::errc::not_enough_memory);
  }
  // Must run before EncodeBmp reads the picture's bits.
  picture.m_dc.BitBlt(0, 0, source.bmWidth, source.bmHeight, &frame.m_dc, 0, 0, SRCCOPY);
  return ReplaceFile(path, EncodeBmp(picture.Description()), SystemFiles());
}

/*
 * Writes big-endian numbers and checksummed chunks, and compresses image rows with zlib.
 */
#include "tools/png/png_chunks.h"

#include <zlib.h>

#include <stdexcept>

// Keeps the low 16 bits: 0x1234 becomes 0x12, 0x34.
void PutPngU16(std::vector<uint8_t>& out, uint32_t value) {
  out.push_back(static_cast<uint8_t>(value >> 8));
  out.push_back(static_cast<uint8_t>(value));
}

void PutPngU32(std::vector<uint8_t>& out, uint32_t value) {
  PutPngU16(out, value >> 16);
  PutPngU16(out, value & 0xFFFF);
}

void PutPngChunk(std::vector<uint8_t>& out, std::string_view type, std::span<const uint8_t> data) {
  PutPngU32(out, static_cast<uint32_t>(data.size()));
  // Marks the start of the type, so that the CRC leaves out the length.
  const size_t typeAt = out.size();
  out.insert(out.end(), type.begin(), type.end());
  out.insert(out.end(), data.begin(), data.end());
  const uLong crc = crc32_z(crc32_z(0, nullptr, 0), out.data() + typeAt, out.size() - typeAt);
  PutPngU32(out, static_cast<uint32_t>(crc));
}

std::vector<uint8_t> DeflatePng(std::span<const uint8_t> raw) {
  // Room for the worst case; compress2 then sets size to the bytes really used, and the resize
  // below drops the rest.
  uLongf size = compressBound(raw.size());
  std::vector<uint8_t> packed(size);
  if (compress2(packed.data(), &size, raw.data(), raw.size(), Z_BEST_COMPRESSION) != Z_OK) {
    throw std::runtime_error("zlib could not compress the image");
  }
  packed.resize(size);
  return packed;
}

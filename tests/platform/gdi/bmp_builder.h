#pragma once

// Writes small bitmap files for tests, byte by byte as the file format lays them out, so that a
// test states a picture's header fields and pixels and gets the file's bytes.
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "platform/gdi/gdi_types.h"

struct BmpFormat {
  int32_t width = 1;
  int32_t height = 1;
  uint16_t bitCount = 24;
  uint32_t compression = 0;         // 0 BI_RGB, 3 BI_BITFIELDS
  bool topDown = false;             // stored with a negative height
  uint32_t headerSize = 40;         // 40, or 108 with the bit fields inside the header
  std::vector<RGBQUAD> table;       // written as is; colours used = its size
  std::array<uint32_t, 3> masks{};  // red, green, blue, with BI_BITFIELDS
  uint16_t planes = 1;

  BmpFormat& Size(int32_t w, int32_t h) {
    width = w;
    height = h;
    return *this;
  }
  BmpFormat& Bits(uint16_t bits) {
    bitCount = bits;
    return *this;
  }
  BmpFormat& Fields(std::array<uint32_t, 3> m) {
    compression = 3;
    masks = m;
    return *this;
  }
  BmpFormat& TopDown() {
    topDown = true;
    return *this;
  }
  BmpFormat& Header(uint32_t size) {
    headerSize = size;
    return *this;
  }
  BmpFormat& Table(std::vector<RGBQUAD> t) {
    table = std::move(t);
    return *this;
  }
};

// pixel(x, y) gives the stored value of the pixel at column x of row y counted from the top: an
// index, a 16-bit word, or the low 24 or 32 bits in file byte order (blue first).
inline std::vector<uint8_t> BuildBmp(const BmpFormat& format, const std::function<uint32_t(int32_t, int32_t)>& pixel) {
  std::vector<uint8_t> bytes;
  auto put16 = [&bytes](uint32_t value) {
    bytes.push_back(static_cast<uint8_t>(value));
    bytes.push_back(static_cast<uint8_t>(value >> 8));
  };
  auto put32 = [&](uint32_t value) {
    put16(value & 0xFFFF);
    put16(value >> 16);
  };
  const bool fieldsAfterHeader = format.compression == 3 && format.headerSize == 40;
  const uint32_t stride = (static_cast<uint32_t>(format.width) * format.bitCount + 31) / 32 * 4;
  const uint32_t offset =
      14 + format.headerSize + (fieldsAfterHeader ? 12 : 0) + static_cast<uint32_t>(format.table.size()) * 4;

  bytes.push_back('B');
  bytes.push_back('M');
  put32(offset + stride * static_cast<uint32_t>(format.height));
  put32(0);
  put32(offset);
  put32(format.headerSize);
  put32(static_cast<uint32_t>(format.width));
  put32(static_cast<uint32_t>(format.topDown ? -format.height : format.height));
  put16(format.planes);
  put16(format.bitCount);
  put32(format.compression);
  put32(stride * static_cast<uint32_t>(format.height));
  put32(2835);
  put32(2835);
  put32(static_cast<uint32_t>(format.table.size()));
  put32(0);
  if (format.headerSize > 40) {
    for (uint32_t mask : format.masks) put32(mask);
    while (bytes.size() < 14 + format.headerSize) bytes.push_back(0);
  }
  if (fieldsAfterHeader)
    for (uint32_t mask : format.masks) put32(mask);
  for (const RGBQUAD& entry : format.table) {
    bytes.push_back(entry.rgbBlue);
    bytes.push_back(entry.rgbGreen);
    bytes.push_back(entry.rgbRed);
    bytes.push_back(0);
  }
  for (int32_t fileRow = 0; fileRow < format.height; ++fileRow) {
    const int32_t y = format.topDown ? fileRow : format.height - 1 - fileRow;
    std::vector<uint8_t> row(stride, 0);
    for (int32_t x = 0; x < format.width; ++x) {
      const uint32_t value = pixel(x, y);
      switch (format.bitCount) {
        case 4:
          row[static_cast<std::size_t>(x / 2)] |= static_cast<uint8_t>((x % 2 == 0 ? value << 4 : value) & 0xFF);
          break;
        case 8: row[static_cast<std::size_t>(x)] = static_cast<uint8_t>(value); break;
        default:
          for (int byte = 0; byte < format.bitCount / 8; ++byte)
            row[static_cast<std::size_t>(x * (format.bitCount / 8) + byte)] = static_cast<uint8_t>(value >> (8 * byte));
      }
    }
    bytes.insert(bytes.end(), row.begin(), row.end());
  }
  return bytes;
}

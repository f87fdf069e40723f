#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

// Little-endian integers at fixed offsets of a byte buffer, assembled byte by byte so that the
// layout never depends on the host's struct padding or byte order.

inline int32_t LoadInt32(std::span<const uint8_t> bytes, std::size_t offset) {
  const uint32_t value = uint32_t{bytes[offset]} | uint32_t{bytes[offset + 1]} << 8 |
                         uint32_t{bytes[offset + 2]} << 16 | uint32_t{bytes[offset + 3]} << 24;
  return static_cast<int32_t>(value);
}

inline int8_t LoadInt8(std::span<const uint8_t> bytes, std::size_t offset) {
  return static_cast<int8_t>(bytes[offset]);
}

inline void StoreInt32(std::span<uint8_t> bytes, std::size_t offset, int32_t value) {
  const auto bits = static_cast<uint32_t>(value);
  for (std::size_t i = 0; i < 4; ++i) bytes[offset + i] = static_cast<uint8_t>(bits >> (8 * i));
}

inline void StoreInt8(std::span<uint8_t> bytes, std::size_t offset, int8_t value) {
  bytes[offset] = static_cast<uint8_t>(value);
}

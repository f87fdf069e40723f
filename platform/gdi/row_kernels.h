#pragma once

// The innermost loops of the block transfers: the three raster operations on pixel values, and
// whole rows of 16-bit pixels copied or combined several pixels at a time.
#include <cstddef>
#include <cstdint>
#include <cstring>

struct CopyOp {
  template <typename T>
  T operator()(T, T source) const {
    return source;
  }
};
struct AndOp {
  template <typename T>
  T operator()(T destination, T source) const {
    return static_cast<T>(destination & source);
  }
};
struct OrOp {
  template <typename T>
  T operator()(T destination, T source) const {
    return static_cast<T>(destination | source);
  }
};

// For rows of different bitmaps: 16 bytes at a time, the last 16 bytes overlapping the ones before,
// so that a tile's short row costs a few moves instead of a library call.
inline void CopyRow565(uint16_t* to, const uint16_t* from, int32_t count) {
  const auto bytes = static_cast<std::size_t>(count) * 2;
  if (bytes < 16 || bytes > 256) {
    std::memcpy(to, from, bytes);
    return;
  }
  auto* target = reinterpret_cast<unsigned char*>(to);
  const auto* source = reinterpret_cast<const unsigned char*>(from);
  for (std::size_t at = 0; at + 16 < bytes; at += 16) std::memcpy(target + at, source + at, 16);
  std::memcpy(target + bytes - 16, source + bytes - 16, 16);
}

// Eight pixels at a time: AND and OR work bit by bit, so a vector of pixels combines as one value.
template <typename Op>
void CombineRow565(uint16_t* to, const uint16_t* from, int32_t count, Op op) {
  using Pixels8 = uint16_t __attribute__((vector_size(16)));
  int32_t k = 0;
  for (; k + 8 <= count; k += 8) {
    Pixels8 destination;
    Pixels8 source;
    std::memcpy(&destination, to + k, sizeof destination);
    std::memcpy(&source, from + k, sizeof source);
    destination = op(destination, source);
    std::memcpy(to + k, &destination, sizeof destination);
  }
  for (; k < count; ++k) to[k] = op(to[k], from[k]);
}

// A stretched row: pixel k comes from column columns[k]; four gathered pixels go out in one store.
inline void GatherRow565(uint16_t* to, const uint16_t* from, const int32_t* columns, int32_t count) {
  int32_t k = 0;
  for (; k + 4 <= count; k += 4) {
    const uint16_t four[4] = {from[columns[k]], from[columns[k + 1]], from[columns[k + 2]], from[columns[k + 3]]};
    std::memcpy(to + k, four, sizeof four);
  }
  for (; k < count; ++k) to[k] = from[columns[k]];
}

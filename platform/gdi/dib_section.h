#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

#include "platform/gdi/gdi_types.h"

// The pixels of one device-independent bitmap. Rows are stored bottom-up, each padded to a
// multiple of 4 bytes, at one of three depths:
//   4 bits   an index into a colour table of 16 entries (high nibble first)
//   16 bits  5-6-5 bit fields
//   24 bits  blue, green and red bytes
// A pixel value is what one pixel stores: the index, the 16-bit word, or blue | green << 8 | red << 16.
class DibSection {
 public:
  // A bitmap with every pixel value 0, or null when the geometry or depth is not supported or the
  // memory cannot be had. Below 16 bits the colour table has 16 entries; when colorTable is null it
  // is the default table.
  static std::unique_ptr<DibSection> Create(int32_t width, int32_t height, unsigned bitsPerPixel,
                                            const RGBQUAD* colorTable);

  DibSection(const DibSection&) = delete;
  DibSection& operator=(const DibSection&) = delete;

  int32_t Width() const { return m_width; }
  int32_t Height() const { return m_height; }
  unsigned BitsPerPixel() const { return m_bitsPerPixel; }
  int32_t Stride() const { return m_stride; }
  const uint8_t* Bits() const { return m_bits.get(); }  // the bottom row first
  std::span<const RGBQUAD> ColorTable() const;          // empty at 16 and 24 bits

  // Row y counted from the top; a row that is written to must be followed by Changed().
  uint8_t* Row(int32_t y) { return m_bits.get() + static_cast<std::ptrdiff_t>(m_height - 1 - y) * m_stride; }
  const uint8_t* Row(int32_t y) const {
    return m_bits.get() + static_cast<std::ptrdiff_t>(m_height - 1 - y) * m_stride;
  }

  uint32_t ValueOf(COLORREF colour) const;  // the pixel value that stands for colour here
  COLORREF ColourOf(uint32_t value) const;
  uint32_t GetValue(int32_t x, int32_t y) const;
  void SetValue(int32_t x, int32_t y, uint32_t value);  // inside the bitmap only
  void FillRect(const RECT& area, uint32_t value);      // clipped to the bitmap

  // Records that pixels were written, so that the 5-6-5 copy below is made again when next asked for.
  void Changed() { ++m_generation; }

  // The whole bitmap in 5-6-5 values, top row first, Width() values a row. A 16-bit bitmap is its
  // own copy; the others keep one, brought up to date after a change when it is asked for, so
  // that drawing them into 16-bit bitmaps again and again costs no conversions.
  struct Rows565 {
    const uint8_t* top;   // the first byte of row 0
    std::ptrdiff_t step;  // bytes from one row to the next, negative for bottom-up storage
    const uint16_t* Row(int32_t y) const { return reinterpret_cast<const uint16_t*>(top + y * step); }
  };
  Rows565 As565() const;

 private:
  DibSection(int32_t width, int32_t height, unsigned bitsPerPixel, int32_t stride);
  void Update565() const;

  int32_t m_width;
  int32_t m_height;
  unsigned m_bitsPerPixel;
  int32_t m_stride;
  std::unique_ptr<uint8_t[]> m_bits;
  std::array<RGBQUAD, 16> m_colorTable{};
  uint64_t m_generation = 0;

  // Made at creation for the 4- and 24-bit depths, so that bringing it up to date never allocates.
  mutable std::unique_ptr<uint16_t[]> m_copy565;
  mutable uint64_t m_copy565Generation = UINT64_MAX;
};

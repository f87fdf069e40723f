/*
 * Allocates bitmap pixels, converts between colours and stored values, and keeps a 5-6-5 copy for
 * the depths that are not 5-6-5 already. Writes through SetValue or FillRect raise a generation
 * counter; As565 compares it with the generation of the copy and converts again only when they
 * differ. Code that writes through Row() has to call Changed() itself, or As565 goes on returning
 * the old picture.
 */
#include "platform/gdi/dib_section.h"

#include <algorithm>
#include <new>

#include "platform/gdi/colour_conversion.h"

namespace {

// Large enough for any screen, small enough that a row's byte count and offsets fit in int32.
constexpr int64_t MaxEdge = 32767;

}  // namespace

DibSection::DibSection(int32_t width, int32_t height, unsigned bitsPerPixel, int32_t stride)
    : m_width(width), m_height(height), m_bitsPerPixel(bitsPerPixel), m_stride(stride) {}

std::unique_ptr<DibSection> DibSection::Create(int32_t width, int32_t height, unsigned bitsPerPixel,
                                               const RGBQUAD* colorTable) {
  if (width <= 0 || height <= 0 || width > MaxEdge || height > MaxEdge) return nullptr;
  if (bitsPerPixel != 4 && bitsPerPixel != 16 && bitsPerPixel != 24) return nullptr;
  // Rounds the row's bits up to whole 32-bit words: 5 pixels at 4 bits are 20 bits, (20 + 31) / 32
  // = 1 word, 4 bytes. The arithmetic is 64-bit because 32767 by 32767 at 24 bits needs 98304 *
  // 32767 = 3221127168 bytes, more than int32 holds.
  const int64_t stride = ((int64_t{width} * bitsPerPixel + 31) / 32) * 4;
  const auto size = static_cast<std::size_t>(stride * height);

  std::unique_ptr<DibSection> dib(new (std::nothrow)
                                      DibSection(width, height, bitsPerPixel, static_cast<int32_t>(stride)));
  if (!dib) return nullptr;
  dib->m_bits.reset(new (std::nothrow) uint8_t[size]());
  if (!dib->m_bits) return nullptr;
  if (bitsPerPixel != 16) {
    // Left uninitialised: the copy's generation starts at UINT64_MAX and the bitmap's at 0, so the
    // first As565 fills it before it is read.
    dib->m_copy565.reset(new (std::nothrow)
                             uint16_t[static_cast<std::size_t>(width) * static_cast<std::size_t>(height)]);
    if (!dib->m_copy565) return nullptr;
  }
  if (bitsPerPixel == 4) {
    // A caller's table must hold at least 16 entries whatever its bitmap uses. They are copied, so
    // the table need not outlive this call.
    const RGBQUAD* table = colorTable != nullptr ? colorTable : DefaultColorTable().data();
    std::copy(table, table + 16, dib->m_colorTable.begin());
  }
  return dib;
}

std::span<const RGBQUAD> DibSection::ColorTable() const {
  return m_bitsPerPixel == 4 ? std::span<const RGBQUAD>(m_colorTable) : std::span<const RGBQUAD>();
}

uint32_t DibSection::ValueOf(COLORREF colour) const {
  switch (m_bitsPerPixel) {
    case 4: return NearestEntry(m_colorTable, colour);
    case 16: return PackRgb565(colour);
    // Red and blue trade places against COLORREF: pure red is 0x0000FF there and 0xFF0000 as a
    // pixel value.
    default: return uint32_t{GetBValue(colour)} | uint32_t{GetGValue(colour)} << 8 | uint32_t{GetRValue(colour)} << 16;
  }
}

COLORREF DibSection::ColourOf(uint32_t value) const {
  switch (m_bitsPerPixel) {
    case 4: return ColourOfEntry(m_colorTable[value & 0xF]);
    case 16: return ColourOfRgb565(static_cast<uint16_t>(value));
    default:
      return RGB(static_cast<uint8_t>(value >> 16), static_cast<uint8_t>(value >> 8), static_cast<uint8_t>(value));
  }
}

uint32_t DibSection::GetValue(int32_t x, int32_t y) const {
  const uint8_t* row = Row(y);
  switch (m_bitsPerPixel) {
    case 4: return (x & 1) != 0 ? row[x / 2] & 0x0Fu : static_cast<uint32_t>(row[x / 2] >> 4);
    case 16: return *reinterpret_cast<const uint16_t*>(row + 2 * x);
    default: {
      const uint8_t* pixel = row + 3 * x;
      return uint32_t{pixel[0]} | uint32_t{pixel[1]} << 8 | uint32_t{pixel[2]} << 16;
    }
  }
}

void DibSection::SetValue(int32_t x, int32_t y, uint32_t value) {
  uint8_t* row = Row(y);
  switch (m_bitsPerPixel) {
    case 4: {
      uint8_t& pair = row[x / 2];
      // Two pixels share the byte, so the neighbour's nibble is kept. Writing 5 into 0x3A gives
      // 0x5A at an even x and 0x35 at an odd one.
      pair = (x & 1) != 0 ? static_cast<uint8_t>((pair & 0xF0) | (value & 0x0F))
                          : static_cast<uint8_t>((pair & 0x0F) | (value & 0x0F) << 4);
      break;
    }
    case 16: *reinterpret_cast<uint16_t*>(row + 2 * x) = static_cast<uint16_t>(value); break;
    default: {
      uint8_t* pixel = row + 3 * x;
      pixel[0] = static_cast<uint8_t>(value);
      pixel[1] = static_cast<uint8_t>(value >> 8);
      pixel[2] = static_cast<uint8_t>(value >> 16);
      break;
    }
  }
  Changed();
}

void DibSection::FillRect(const RECT& area, uint32_t value) {
  // SetValue does no bounds check, so the clipping here keeps its coordinates inside the bitmap.
  // An empty or inverted area runs no iterations.
  const int32_t right = std::min(area.right, m_width);
  const int32_t bottom = std::min(area.bottom, m_height);
  for (int32_t y = std::max(area.top, 0); y < bottom; ++y)
    for (int32_t x = std::max(area.left, 0); x < right; ++x) SetValue(x, y, value);
}

DibSection::Rows565 DibSection::As565() const {
  // Row 0 is stored last, hence the negative step: with 3 rows of 8 bytes, row 0 starts at byte 16
  // and row 2 at byte 0. This view shows later writes at once, while the copy returned below shows
  // them only after another As565 call.
  if (m_bitsPerPixel == 16) return {Row(0), -static_cast<std::ptrdiff_t>(m_stride)};
  if (m_copy565Generation != m_generation) Update565();
  return {reinterpret_cast<const uint8_t*>(m_copy565.get()), static_cast<std::ptrdiff_t>(m_width) * 2};
}

void DibSection::Update565() const {
  uint16_t* out = m_copy565.get();
  if (m_bitsPerPixel == 4) {
    // Converting the 16 table colours once leaves a plain lookup for each pixel.
    std::array<uint16_t, 16> entries{};
    for (std::size_t index = 0; index < entries.size(); ++index)
      entries[index] = PackRgb565(ColourOfEntry(m_colorTable[index]));
    for (int32_t y = 0; y < m_height; ++y)
      for (int32_t x = 0; x < m_width; ++x) *out++ = entries[GetValue(x, y)];
  } else {
    for (int32_t y = 0; y < m_height; ++y)
      for (int32_t x = 0; x < m_width; ++x) *out++ = PackRgb565(ColourOf(GetValue(x, y)));
  }
  m_copy565Generation = m_generation;
}

#pragma once

// Small stand-ins for the bitmap resources, with the properties the composition relies on and
// colours that tell their parts apart, served by id like the real ones.
#include <algorithm>
#include <cstdint>
#include <map>
#include <span>
#include <vector>

#include "tests/platform/gdi/bmp_builder.h"

namespace fixture {

// The picture, 400 x 320: magenta left of column 80, a green column at 80, navy from 81 on; the
// portrait picture starts at column 80.
inline constexpr COLORREF PictureLeft = RGB(255, 0, 255);
inline constexpr COLORREF PictureEdge = RGB(0, 255, 0);
inline constexpr COLORREF PictureBody = RGB(24, 48, 99);
// The bar: black outer and white inner border around dark red, in a 4-bit file with its own table.
inline constexpr COLORREF BarFill = RGB(128, 0, 0);
// The NEXT frame: light grey, black inside the mask's square but for that square's outer ring.
inline constexpr COLORREF FrameGrey = RGB(192, 192, 192);
// The tiles' marks at 25 and 18 pixels: for tile k, a band of orange from column 3 to column 4 + k
// and from row 5 to row 8, drawn over the tile where it lies; everything else keeps the tile.
inline constexpr COLORREF MarkInk = RGB(255, 128, 0);
inline bool InFixtureMark(int k, int32_t x, int32_t y) { return x >= 3 && x <= 4 + k && y >= 5 && y <= 8; }

inline uint32_t Bgr(COLORREF c) {
  return uint32_t{GetBValue(c)} | uint32_t{GetGValue(c)} << 8 | uint32_t{GetRValue(c)} << 16;
}

inline std::map<uint16_t, std::vector<uint8_t>> MakeArt() {
  std::map<uint16_t, std::vector<uint8_t>> art;
  art[132] = BuildBmp(BmpFormat{}.Size(400, 320).Bits(24), [](int32_t x, int32_t) {
    return Bgr(x < 80 ? PictureLeft : x == 80 ? PictureEdge : PictureBody);
  });
  art[133] = BuildBmp(
      BmpFormat{}.Size(150, 30).Bits(4).Table({RGBQUAD{0, 0, 0, 0}, RGBQUAD{255, 255, 255, 0}, RGBQUAD{0, 0, 128, 0}}),
      [](int32_t x, int32_t y) {
        const int32_t edge = std::min(std::min(x, 149 - x), std::min(y, 29 - y));
        return uint32_t(edge == 0 ? 0 : edge == 1 ? 1 : 2);
      });
  auto inside = [](int32_t x, int32_t y, int32_t first, int32_t last) {
    return x >= first && x <= last && y >= first && y <= last;
  };
  art[141] = BuildBmp(BmpFormat{}.Size(150, 150).Bits(24),
                      [inside](int32_t x, int32_t y) { return inside(x, y, 25, 124) ? 0xFFFFFFu : 0u; });
  art[142] = BuildBmp(BmpFormat{}.Size(150, 150).Bits(24),
                      [inside](int32_t x, int32_t y) { return inside(x, y, 26, 123) ? 0u : Bgr(FrameGrey); });
  const struct {
    uint16_t id;
    int32_t cell;
  } markSizes[] = {{150, 25}, {151, 18}};
  for (const auto& marks : markSizes) {
    const int32_t cell = marks.cell;
    art[marks.id] = BuildBmp(BmpFormat{}.Size(4 * cell, 2 * cell).Bits(24), [cell](int32_t x, int32_t y) {
      const bool mark = InFixtureMark(x / cell, x % cell, y % cell);
      if (y < cell) return mark ? Bgr(MarkInk) : 0u;  // the inks, above their masks
      return mark ? 0u : 0xFFFFFFu;
    });
  }
  return art;
}

// Looks the fixtures up by id; an id without a fixture is missing.
inline std::span<const uint8_t> FindArt(uint16_t id) {
  static const std::map<uint16_t, std::vector<uint8_t>> art = MakeArt();
  const auto found = art.find(id);
  return found == art.end() ? std::span<const uint8_t>() : std::span<const uint8_t>(found->second);
}

}  // namespace fixture

/*
 * Supplies the 16-colour default table and finds the table entry closest to a colour, by squared
 * distance over red, green and blue.
 */
#include "platform/gdi/colour_conversion.h"

const std::array<RGBQUAD, 16>& DefaultColorTable() {
  // Takes red first for readability of the table, while RGBQUAD stores blue first.
  static constexpr auto entry = [](uint8_t red, uint8_t green, uint8_t blue) { return RGBQUAD{blue, green, red, 0}; };
  static const std::array<RGBQUAD, 16> table = {
      entry(0, 0, 0),       entry(128, 0, 0),   entry(0, 128, 0),   entry(128, 128, 0),
      entry(0, 0, 128),     entry(128, 0, 128), entry(0, 128, 128), entry(192, 192, 192),
      entry(128, 128, 128), entry(255, 0, 0),   entry(0, 255, 0),   entry(255, 255, 0),
      entry(0, 0, 255),     entry(255, 0, 255), entry(0, 255, 255), entry(255, 255, 255)};
  return table;
}

// An empty table gives 0, and the result type limits usable tables to 256 entries.
uint8_t NearestEntry(std::span<const RGBQUAD> table, COLORREF colour) {
  const int red = GetRValue(colour);
  const int green = GetGValue(colour);
  const int blue = GetBValue(colour);
  std::size_t best = 0;
  int bestDistance = INT32_MAX;
  for (std::size_t index = 0; index < table.size(); ++index) {
    const int dr = table[index].rgbRed - red;
    const int dg = table[index].rgbGreen - green;
    const int db = table[index].rgbBlue - blue;
    const int distance = dr * dr + dg * dg + db * db;
    // On a tie the lower index stays: (64, 0, 0) is 4096 from both black and (128, 0, 0), giving
    // entry 0.
    if (distance < bestDistance) {
      bestDistance = distance;
      best = index;
    }
  }
  return static_cast<uint8_t>(best);
}

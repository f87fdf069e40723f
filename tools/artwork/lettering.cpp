/*
 * Builds words from a table of centre lines. Measuring and drawing look up characters through the
 * same search and advance by the same widths, so a caller can centre text by its measured width.
 */
#include "tools/artwork/lettering.h"

#include <optional>
#include <vector>

namespace {

// A letter in units of the cap height: (0, 0) top left, y downwards.
struct Letter {
  char character;
  double width;
  std::vector<std::vector<Point>> strokes;
};

// Built on first use and kept until the program ends, so the pointers Find returns stay valid.
const std::vector<Letter>& Alphabet() {
  static const std::vector<Letter> letters = {
      {'E', 0.58, {{{0.58, 0}, {0, 0}, {0, 1}, {0.58, 1}}, {{0, 0.5}, {0.48, 0.5}}}},
      {'N', 0.7, {{{0, 1}, {0, 0}, {0.7, 1}, {0.7, 0}}}},
      {'T', 0.72, {{{0, 0}, {0.72, 0}}, {{0.36, 0}, {0.36, 1}}}},
      {'X', 0.72, {{{0, 0}, {0.72, 1}}, {{0.72, 0}, {0, 1}}}},
  };
  return letters;
}

const Letter* Find(char character) {
  for (const Letter& letter : Alphabet()) {
    if (letter.character == character) return &letter;
  }
  return nullptr;
}

}  // namespace

double TextWidth(std::string_view text, const LetterStyle& style) {
  double width = 0;
  int drawn = 0;
  for (char character : text) {
    if (const Letter* letter = Find(character)) {
      // Spacing is added from the second drawn letter onwards: NEXT at cap height 11 and spacing
      // 4.5 is 2.72 * 11 + 3 * 4.5 = 43.42 wide.
      width += letter->width * style.capHeight + (drawn++ > 0 ? style.spacing : 0);
    }
  }
  return width;
}

Region TextRegion(std::string_view text, Point origin, const LetterStyle& style) {
  std::optional<Region> shape;
  double x = origin.x;
  for (char character : text) {
    const Letter* letter = Find(character);
    if (letter == nullptr) continue;
    for (const std::vector<Point>& stroke : letter->strokes) {
      std::vector<Point> points;
      for (const Point& p : stroke) points.push_back({x + p.x * style.capHeight, origin.y + p.y * style.capHeight});
      Region line = Polyline(points, style.strokeWidth);
      shape = shape ? Union(std::move(*shape), std::move(line)) : std::move(line);
    }
    x += letter->width * style.capHeight + style.spacing;
  }
  // Empty text, or text with no known letter, gives a region that contains no point.
  return shape ? std::move(*shape) : Region({}, [](Point) { return false; });
}

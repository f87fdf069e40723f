#pragma once

#include <string_view>

#include "tools/artwork/region.h"

// A small stroked alphabet for the words the artwork writes: each letter is a few centre lines
// drawn with round ends, so it scales to any size and is smoothed like every other shape.
// Letters without a drawing are left out (and take no room).
struct LetterStyle {
  double capHeight;  // from the top to the bottom of the centre lines
  double strokeWidth;
  double spacing;  // between the centre lines of neighbouring letters
};

// The width of the text's centre lines, without the half stroke that sticks out on either side.
double TextWidth(std::string_view text, const LetterStyle& style);

// The text's shape; origin is where the centre lines of the first letter start at the top left.
Region TextRegion(std::string_view text, Point origin, const LetterStyle& style);

#include "tools/artwork/tile_marks.h"

#include <array>
#include <functional>

#include "tools/artwork/paint.h"

namespace {

// The marks are laid out on the 25-pixel tile and scaled to the cell: the tile's white border is
// its ring 0 and its rings brighten towards the centre pixel (12, 12), whose middle lies at 12.5.
constexpr double kDesignSize = 25;
constexpr double kMiddle = 12.5;

struct Mark {
  Color ink;
  std::function<Region(double scale)> shape;
};

Point Scaled(double scale, double x, double y) { return {x * scale, y * scale}; }

// A triangle's outline of the given width: the triangle less the same shrunk towards its incentre.
Region TriangleOutline(double scale, double width) {
  const Point corners[] = {{kMiddle, 4.5}, {21, 19.5}, {4, 19.5}};
  const double inradius = 4.93;  // twice the area over the perimeter
  const Point centre{kMiddle, 19.5 - inradius};
  const double shrink = 1 - width / inradius;
  std::vector<Point> outer;
  std::vector<Point> inner;
  for (const Point& p : corners) {
    outer.push_back(Scaled(scale, p.x, p.y));
    inner.push_back(Scaled(scale, centre.x + (p.x - centre.x) * shrink, centre.y + (p.y - centre.y) * shrink));
  }
  return Difference(Polygon(std::move(outer)), Polygon(std::move(inner)));
}

// Light on the dark red and blue tiles, dark on the brighter green and yellow ones, so that each
// stands out from its tile; and their grey levels (about 240, 14, 185 and 57) lie far apart.
const std::array<Mark, 4>& Marks() {
  static const std::array<Mark, 4> marks = {{
      // A dot.
      {Rgb(255, 236, 228), [](double s) { return Circle(Scaled(s, kMiddle, kMiddle), 4.6 * s); }},
      // A cross, corner to corner.
      {Rgb(0, 24, 0),
       [](double s) {
         return Union(Stroke(Scaled(s, 7.5, 7.5), Scaled(s, 17.5, 17.5), 2.8 * s),
                      Stroke(Scaled(s, 17.5, 7.5), Scaled(s, 7.5, 17.5), 2.8 * s));
       }},
      // Three bars, the middle one over the centre.
      {Rgb(150, 190, 255),
       [](double s) {
         Region bars = Rectangle({6 * s, 6 * s, 19 * s, 8 * s});
         bars = Union(std::move(bars), Rectangle({6 * s, 11 * s, 19 * s, 14 * s}));
         return Union(std::move(bars), Rectangle({6 * s, 17 * s, 19 * s, 19 * s}));
       }},
      // The outline of a triangle standing on its base, the tile's bright centre inside it.
      {Rgb(88, 52, 0), [](double s) { return TriangleOutline(s, 2.4); }},
  }};
  return marks;
}

}  // namespace

Image8 DrawTileMarks(int cellSize) {
  Canvas marks(4 * cellSize, 2 * cellSize, Rgb(0, 0, 0));
  const double scale = cellSize / kDesignSize;
  for (int k = 0; k < 4; ++k) {
    const Mark& mark = Marks()[static_cast<size_t>(k)];
    Canvas coverage(cellSize, cellSize);
    Fill(coverage, mark.shape(scale), Rgb(255, 255, 255));
    for (int y = 0; y < cellSize; ++y) {
      for (int x = 0; x < cellSize; ++x) {
        const bool on = coverage.At(x, y).alpha >= 0.5;
        marks.At(k * cellSize + x, y) = {on ? mark.ink : Rgb(0, 0, 0), 1};
        marks.At(k * cellSize + x, y + cellSize) = {on ? Rgb(0, 0, 0) : Rgb(255, 255, 255), 1};
      }
    }
  }
  return ToImage8(marks);
}

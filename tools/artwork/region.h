#pragma once

#include <functional>
#include <utility>
#include <vector>

// Shapes as point-membership tests with a bounding box; drawing samples them (paint.h), so every
// shape, however combined, is anti-aliased the same way. Coordinates are in pixels, (0, 0) the
// top-left corner of the top-left pixel, y downwards.
struct Point {
  double x = 0;
  double y = 0;
};

struct Bounds {
  double left = 0;
  double top = 0;
  double right = 0;
  double bottom = 0;
};

class Region {
 public:
  Region(Bounds bounds, std::function<bool(Point)> contains) : m_bounds(bounds), m_contains(std::move(contains)) {}

  const Bounds& Box() const { return m_bounds; }
  bool Contains(Point p) const {
    return p.x >= m_bounds.left && p.x <= m_bounds.right && p.y >= m_bounds.top && p.y <= m_bounds.bottom &&
           m_contains(p);
  }

 private:
  Bounds m_bounds;
  std::function<bool(Point)> m_contains;
};

Region Rectangle(Bounds bounds);
Region RoundedRectangle(Bounds bounds, double radius);
Region Ellipse(Point centre, double radiusX, double radiusY);
Region Circle(Point centre, double radius);
// Corners in order; a point is inside when a ray from it crosses the outline an odd number of times.
Region Polygon(std::vector<Point> corners);
// A line of the given width with round ends.
Region Stroke(Point from, Point to, double width);
// Connected strokes through the points, with round joins.
Region Polyline(const std::vector<Point>& points, double width);
// A star with the given number of points, the first pointing at the angle (radians, 0 = right,
// growing clockwise on screen).
Region Star(Point centre, int points, double outerRadius, double innerRadius, double angle);

Region Union(Region a, Region b);
Region Intersection(Region a, Region b);
Region Difference(Region a, Region cut);

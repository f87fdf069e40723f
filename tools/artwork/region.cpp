/*
 * Builds each shape as a bounding box paired with a lambda that tells whether a point lies inside.
 * Region::Contains tests the box first, so a box that is too small clips its shape, and for
 * Rectangle the box is the whole shape. Stroke is a two-point Polyline and Star a Polygon, while
 * Union, Intersection and Difference move their operands into the new lambda. The lambdas hold
 * copies, so a region stays valid after the caller's points are gone.
 */
#include "tools/artwork/region.h"

#include <algorithm>
#include <cmath>

#include "tools/artwork/trig.h"

namespace {

// points must not be empty: the box starts as the first point and grows from there.
Bounds BoundsOf(const std::vector<Point>& points, double margin) {
  Bounds bounds{points.front().x, points.front().y, points.front().x, points.front().y};
  for (const Point& p : points) {
    bounds.left = std::min(bounds.left, p.x);
    bounds.top = std::min(bounds.top, p.y);
    bounds.right = std::max(bounds.right, p.x);
    bounds.bottom = std::max(bounds.bottom, p.y);
  }
  return {bounds.left - margin, bounds.top - margin, bounds.right + margin, bounds.bottom + margin};
}

double SquaredDistanceToSegment(Point p, Point a, Point b) {
  const double dx = b.x - a.x;
  const double dy = b.y - a.y;
  const double lengthSquared = dx * dx + dy * dy;
  // t is where p projects onto the segment, 0 at a and 1 at b. A segment of zero length takes t =
  // 0, which avoids a division by zero and measures the distance to a.
  double t = lengthSquared > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / lengthSquared : 0;
  // Past either end the nearest point is the end itself, which is what makes strokes end round.
  t = std::clamp(t, 0.0, 1.0);
  const double ex = p.x - (a.x + t * dx);
  const double ey = p.y - (a.y + t * dy);
  return ex * ex + ey * ey;
}

}  // namespace

Region Rectangle(Bounds bounds) {
  return Region(bounds, [](Point) { return true; });
}

Region RoundedRectangle(Bounds bounds, double radius) {
  return Region(bounds, [bounds, radius](Point p) {
    // The nearest point of the box shrunk by radius on every side. With a box of 0..10 and radius
    // 3, the point (1, 1) clamps to (3, 3) at squared distance 8, within 9, but (0.5, 0.5) gives
    // 12.5 and falls outside. The radius may be at most half the shorter side, since std::clamp
    // needs its low limit not above its high one.
    const double cx = std::clamp(p.x, bounds.left + radius, bounds.right - radius);
    const double cy = std::clamp(p.y, bounds.top + radius, bounds.bottom - radius);
    const double dx = p.x - cx;
    const double dy = p.y - cy;
    return dx * dx + dy * dy <= radius * radius;
  });
}

Region Ellipse(Point centre, double radiusX, double radiusY) {
  const Bounds bounds{centre.x - radiusX, centre.y - radiusY, centre.x + radiusX, centre.y + radiusY};
  return Region(bounds, [centre, radiusX, radiusY](Point p) {
    // Dividing by the radii turns the ellipse into a unit circle, so neither radius may be zero.
    const double dx = (p.x - centre.x) / radiusX;
    const double dy = (p.y - centre.y) / radiusY;
    return dx * dx + dy * dy <= 1;
  });
}

Region Circle(Point centre, double radius) { return Ellipse(centre, radius, radius); }

Region Polygon(std::vector<Point> corners) {
  // Must be taken before the lambda moves the corners away.
  const Bounds bounds = BoundsOf(corners, 0);
  return Region(bounds, [corners = std::move(corners)](Point p) {
    bool inside = false;
    for (size_t i = 0, j = corners.size() - 1; i < corners.size(); j = i++) {
      const Point& a = corners[i];
      const Point& b = corners[j];
      // An edge counts only when its ends lie on different sides of p's height, so a horizontal
      // edge never reaches the division by b.y - a.y, and a corner level with p is not counted
      // twice where the outline passes through it.
      if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
    }
    return inside;
  });
}

Region Stroke(Point from, Point to, double width) { return Polyline({from, to}, width); }

Region Polyline(const std::vector<Point>& points, double width) {
  const double half = width / 2;
  // Comparing squares with limit spares a square root per segment.
  return Region(BoundsOf(points, half), [points, limit = half * half](Point p) {
    // A single point has no segment for the loop below, so it is drawn as a round dot.
    if (points.size() == 1) return SquaredDistanceToSegment(p, points[0], points[0]) <= limit;
    for (size_t i = 1; i < points.size(); ++i) {
      if (SquaredDistanceToSegment(p, points[i - 1], points[i]) <= limit) return true;
    }
    return false;
  });
}

Region Star(Point centre, int points, double outerRadius, double innerRadius, double angle) {
  std::vector<Point> corners;
  for (int i = 0; i < 2 * points; ++i) {
    // Even corners are tips and odd ones notches, pi / points apart: 36 degrees for a star of
    // five.
    const double radius = i % 2 == 0 ? outerRadius : innerRadius;
    const double a = angle + i * kPi / points;
    corners.push_back({centre.x + radius * Cosine(a), centre.y + radius * Sine(a)});
  }
  return Polygon(std::move(corners));
}

Region Union(Region a, Region b) {
  const Bounds bounds{std::min(a.Box().left, b.Box().left), std::min(a.Box().top, b.Box().top),
                      std::max(a.Box().right, b.Box().right), std::max(a.Box().bottom, b.Box().bottom)};
  return Region(bounds, [a = std::move(a), b = std::move(b)](Point p) { return a.Contains(p) || b.Contains(p); });
}

Region Intersection(Region a, Region b) {
  // Operands that do not overlap give a box whose left exceeds its right or top its bottom; no
  // point passes it, so the region is empty.
  const Bounds bounds{std::max(a.Box().left, b.Box().left), std::max(a.Box().top, b.Box().top),
                      std::min(a.Box().right, b.Box().right), std::min(a.Box().bottom, b.Box().bottom)};
  return Region(bounds, [a = std::move(a), b = std::move(b)](Point p) { return a.Contains(p) && b.Contains(p); });
}

Region Difference(Region a, Region cut) {
  // Cutting can only remove points, so the box of a still covers the result.
  const Bounds bounds = a.Box();
  return Region(bounds,
                [a = std::move(a), cut = std::move(cut)](Point p) { return a.Contains(p) && !cut.Contains(p); });
}

/*
 * Turns shapes and soft spots of light or colour into blended pixels. Both first cut their
 * bounding box to the canvas and then decide per pixel how strongly to apply the colour: shapes by
 * counting samples, spots by distance from the centre. Either may therefore hang over the canvas
 * edge.
 */
#include "tools/artwork/paint.h"

#include <algorithm>
#include <cmath>

namespace {

// The pixel range that a box of coordinates touches, clipped to the canvas.
struct PixelSpan {
  int left, top, right, bottom;  // inclusive
};

// A box from 2.3 to 5.7 gives pixels 2..5. One wholly off the canvas gives a last pixel before the
// first, so the callers' loops do not run.
PixelSpan Clip(const Canvas& canvas, Bounds box) {
  return {std::max(0, static_cast<int>(std::floor(box.left))), std::max(0, static_cast<int>(std::floor(box.top))),
          std::min(canvas.Width() - 1, static_cast<int>(std::floor(box.right))),
          std::min(canvas.Height() - 1, static_cast<int>(std::floor(box.bottom)))};
}

// Calls apply(x, y, falloff) for each pixel whose centre lies inside the ellipse, with falloff
// 1 at the centre going down to 0 at the rim (1 minus the squared relative distance).
template <typename Apply>
void ForEachPixelInEllipse(const Canvas& canvas, Point centre, double radiusX, double radiusY, Apply apply) {
  const PixelSpan span = Clip(canvas, {centre.x - radiusX, centre.y - radiusY, centre.x + radiusX, centre.y + radiusY});
  for (int y = span.top; y <= span.bottom; ++y) {
    for (int x = span.left; x <= span.right; ++x) {
      const double dx = (x + 0.5 - centre.x) / radiusX;
      const double dy = (y + 0.5 - centre.y) / radiusY;
      const double falloff = 1 - (dx * dx + dy * dy);
      // The strict test also drops the NaN a zero radius can produce, so nothing is drawn then.
      if (falloff > 0) apply(x, y, falloff);
    }
  }
}

}  // namespace

void Fill(Canvas& canvas, const Region& region, const Paint& paint, double opacity) {
  const PixelSpan span = Clip(canvas, region.Box());
  for (int y = span.top; y <= span.bottom; ++y) {
    for (int x = span.left; x <= span.right; ++x) {
      int inside = 0;
      for (int sy = 0; sy < kSamples; ++sy) {
        for (int sx = 0; sx < kSamples; ++sx) {
          // Samples sit at 0.125, 0.375, 0.625 and 0.875 in both directions; 4 hits of 16 give a
          // coverage of 0.25, and at opacity 0.6 a weight of 0.15.
          inside += region.Contains({x + (sx + 0.5) / kSamples, y + (sy + 0.5) / kSamples});
        }
      }
      if (inside == 0) continue;
      const double coverage = static_cast<double>(inside) / (kSamples * kSamples);
      // Paint is asked once, at the pixel's centre, which at an edge can lie outside the region,
      // so paints must cope with such points.
      canvas.Over(x, y, paint({x + 0.5, y + 0.5}), coverage * opacity);
    }
  }
}

void Fill(Canvas& canvas, const Region& region, Color color, double opacity) {
  Fill(
      canvas, region, [color](Point) { return color; }, opacity);
}

void Glow(Canvas& canvas, Point centre, double radius, Color light) {
  ForEachPixelInEllipse(canvas, centre, radius, radius, [&](int x, int y, double falloff) {
    canvas.AddLight(x, y, Scale(light, falloff * falloff * falloff));
  });
}

void SoftEllipse(Canvas& canvas, Point centre, double radiusX, double radiusY, Color color, double opacity) {
  ForEachPixelInEllipse(canvas, centre, radiusX, radiusY,
                        [&](int x, int y, double falloff) { canvas.Over(x, y, color, opacity * falloff * falloff); });
}

Paint VerticalGradient(double top, Color topColor, double bottom, Color bottomColor) {
  // Values are captured by copy, so the paint can outlive this call. top and bottom must differ,
  // as their distance is the divisor.
  return [=](Point p) { return Mix(topColor, bottomColor, std::clamp((p.y - top) / (bottom - top), 0.0, 1.0)); };
}

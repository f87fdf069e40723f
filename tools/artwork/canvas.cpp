/*
 * Blends paint and light into premultiplied pixels; Straight undoes the premultiplication for
 * reading.
 */
#include "tools/artwork/canvas.h"

#include <cstddef>

Canvas::Canvas(int width, int height)
    : m_width(width), m_height(height), m_pixels(static_cast<size_t>(width) * height) {}

Canvas::Canvas(int width, int height, Color ground)
    : m_width(width), m_height(height), m_pixels(static_cast<size_t>(width) * height, Pixel{ground, 1.0}) {}

void Canvas::Over(int x, int y, Color color, double opacity) {
  if (!Contains(x, y) || opacity <= 0) return;
  Pixel& pixel = At(x, y);
  const double keep = 1 - opacity;
  // Half-opaque white laid twice on clear ground gives alpha 0.5, then 0.75, with colour
  // components equal to alpha, so Straight returns full white.
  pixel.color = {color.r * opacity + pixel.color.r * keep, color.g * opacity + pixel.color.g * keep,
                 color.b * opacity + pixel.color.b * keep};
  pixel.alpha = opacity + pixel.alpha * keep;
}

void Canvas::AddLight(int x, int y, Color light) {
  if (!Contains(x, y)) return;
  Pixel& pixel = At(x, y);
  // Scaled by alpha, so light leaves uncovered pixels unchanged; sums are not clamped and may pass
  // 1.
  pixel.color = {pixel.color.r + light.r * pixel.alpha, pixel.color.g + light.g * pixel.alpha,
                 pixel.color.b + light.b * pixel.alpha};
}

Color Canvas::Straight(int x, int y) const {
  const Pixel& pixel = At(x, y);
  if (pixel.alpha <= 0) return {};
  return Scale(pixel.color, 1 / pixel.alpha);
}

#pragma once

#include <vector>

#include "tools/artwork/color.h"

// A picture being drawn, row 0 at the top. Each pixel keeps its colour premultiplied by its
// coverage, so that anti-aliased edges compose correctly over transparent ground (the icons) as
// well as over an opaque scene.
class Canvas {
 public:
  struct Pixel {
    Color color;  // premultiplied by alpha
    double alpha = 0;
  };

  Canvas(int width, int height);                // fully transparent
  Canvas(int width, int height, Color ground);  // opaque, one colour

  int Width() const { return m_width; }
  int Height() const { return m_height; }
  bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < m_width && y < m_height; }
  const Pixel& At(int x, int y) const { return m_pixels[Index(x, y)]; }
  Pixel& At(int x, int y) { return m_pixels[Index(x, y)]; }

  // Lays colour over the pixel with the given opacity (0..1), the way paint covers paint.
  void Over(int x, int y, Color color, double opacity);
  // Adds light to the pixel without covering it: glows, halos, sparkle.
  void AddLight(int x, int y, Color light);

  // The pixel's own colour, coverage divided out; black where nothing was drawn.
  Color Straight(int x, int y) const;

 private:
  int Index(int x, int y) const { return y * m_width + x; }

  int m_width;
  int m_height;
  std::vector<Pixel> m_pixels;
};

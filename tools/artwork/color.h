#pragma once

// Colours as the artwork mixes them: components from 0 to 1 in the sRGB encoding the files store.
// Mixing happens in that encoding too, as a paint program does, which keeps gradients predictable.
struct Color {
  double r = 0;
  double g = 0;
  double b = 0;
};

constexpr Color Rgb(int r, int g, int b) { return {r / 255.0, g / 255.0, b / 255.0}; }

// t = 0 gives a, t = 1 gives b.
constexpr Color Mix(Color a, Color b, double t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

constexpr Color Scale(Color c, double factor) { return {c.r * factor, c.g * factor, c.b * factor}; }

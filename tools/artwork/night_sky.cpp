/*
 * Paints the sky in three passes over the same canvas: an opaque gradient, then stars, then the
 * moon, whose crescent covers the stars behind it. The gradient must come first because it would
 * hide anything drawn earlier. Star positions come from fixed seeds, so they do not vary from run
 * to run.
 */
#include "tools/artwork/night_sky.h"

#include <algorithm>

#include "tools/artwork/paint.h"
#include "tools/artwork/scene_layout.h"
#include "tools/artwork/seeded_random.h"
#include "tools/artwork/value_noise.h"

namespace {

constexpr Color kZenith = Rgb(4, 7, 26);
constexpr Color kMiddleSky = Rgb(14, 26, 70);
constexpr Color kLowSky = Rgb(40, 64, 126);
constexpr double kMiddleY = 150;

Color SkyColor(Point p) {
  // Both halves give kMiddleSky at y = 150, so they meet without a step; below the horizon the
  // gradient stays at kLowSky.
  const Color gradient = p.y < kMiddleY
                             ? Mix(kZenith, kMiddleSky, p.y / kMiddleY)
                             : Mix(kMiddleSky, kLowSky, std::min(1.0, (p.y - kMiddleY) / (scene::kHorizon - kMiddleY)));
  // Faint wisps of cloud keep the gradient from looking machined.
  const double wisp = ValueNoise(p.x / 38, p.y / 9, 11) * 0.6 + ValueNoise(p.x / 13, p.y / 5, 12) * 0.4;
  return Mix(gradient, Rgb(58, 78, 130), 0.08 * wisp * std::clamp(p.y / kMiddleY, 0.0, 1.0));
}

void DrawGradient(Canvas& canvas) {
  for (int y = 0; y < canvas.Height(); ++y) {
    for (int x = 0; x < canvas.Width(); ++x) canvas.Over(x, y, SkyColor({x + 0.5, y + 0.5}), 1);
  }
}

void DrawStars(Canvas& canvas) {
  // The stars share one sequence of numbers, so adding, removing or reordering a draw in the loop
  // changes the stars that follow.
  SeededRandom random(132);
  for (int i = 0; i < 330; ++i) {
    const double x = random.Uniform(0, canvas.Width());
    const double depth = random.Uniform();
    // Squaring crowds the stars towards the top: a depth of 0.5 lands at 0.2375 of the way down to
    // the horizon.
    const double y = scene::kHorizon * depth * depth * 0.95;
    const double brightness = random.Uniform(0.25, 1.0) * (1 - 0.7 * y / scene::kHorizon);
    const double warmth = random.Uniform();
    const Color tint = Mix(Rgb(190, 210, 255), Rgb(255, 236, 200), warmth);
    const double radius = random.Uniform(0.35, 0.75);
    Fill(canvas, Circle({x, y}, radius), tint, brightness);
  }
  // A few bright stars with a soft glow and a cross of light.
  SeededRandom bright(7);
  // A generator of their own keeps these stars in place when the number of faint ones changes.
  for (int i = 0; i < 11; ++i) {
    const Point p{bright.Uniform(6, canvas.Width() - 6), bright.Uniform(6, 150)};
    const double size = bright.Uniform(3.5, 6.5);
    Glow(canvas, p, size * 1.6, Rgb(40, 50, 80));
    Fill(canvas, Stroke({p.x - size, p.y}, {p.x + size, p.y}, 0.5), Rgb(220, 232, 255), 0.55);
    Fill(canvas, Stroke({p.x, p.y - size}, {p.x, p.y + size}, 0.5), Rgb(220, 232, 255), 0.55);
    Fill(canvas, Circle(p, 0.95), Rgb(250, 252, 255));
  }
}

void DrawMoon(Canvas& canvas) {
  using scene::kMoon;
  using scene::kMoonRadius;
  Glow(canvas, kMoon, 110, Rgb(16, 22, 44));
  Glow(canvas, kMoon, 48, Rgb(30, 38, 60));
  // The cut-out disc sits up and to the right, which leaves the crescent at the lower left.
  const Region crescent =
      Difference(Circle(kMoon, kMoonRadius), Circle({kMoon.x + 9, kMoon.y - 6}, kMoonRadius * 0.92));
  Fill(canvas, crescent, [](Point p) {
    // Lighter towards the outer rim, with a few soft grey seas.
    const double dx = (p.x - kMoon.x) / kMoonRadius;
    const double dy = (p.y - kMoon.y) / kMoonRadius;
    // Squared distance from the moon's centre; the clamp covers edge pixels whose centre lies just
    // outside the disc.
    const double rim = std::clamp(dx * dx + dy * dy, 0.0, 1.0);
    const double seas = ValueNoise(p.x / 5, p.y / 5, 3);
    return Mix(Mix(Rgb(214, 206, 176), Rgb(255, 250, 226), rim), Rgb(186, 178, 160), 0.35 * seas * seas);
  });
}

}  // namespace

void DrawNightSky(Canvas& canvas) {
  DrawGradient(canvas);
  DrawStars(canvas);
  DrawMoon(canvas);
}

/*
 * Scatters 420 flakes from a fixed seed; each takes its draws in the same order, so adding or
 * moving a draw changes every later flake.
 */
#include "tools/artwork/snowfall.h"

#include "tools/artwork/paint.h"
#include "tools/artwork/seeded_random.h"

void DrawSnowfall(Canvas& canvas) {
  SeededRandom random(2024);
  for (int i = 0; i < 420; ++i) {
    const Point p{random.Uniform(-2, canvas.Width() + 2), random.Uniform(-2, canvas.Height() + 2)};
    const double nearness = random.Uniform();
    // The cube favours small flakes: nearness 0.5 gives radius 0.65 and nearness 1 would give
    // 2.05. Only those above about 0.81 get a glow.
    const double radius = 0.45 + 1.6 * nearness * nearness * nearness;
    const double opacity = 0.45 + 0.45 * random.Uniform();
    if (radius > 1.3) Glow(canvas, p, radius * 2.2, Rgb(26, 30, 40));
    Fill(canvas, Circle(p, radius), Rgb(236, 242, 255), opacity);
  }
}

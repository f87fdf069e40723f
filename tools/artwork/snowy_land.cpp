/*
 * Paints the land in separate passes: forested hills, snowfield, edge firs and footprints. Each
 * pass draws over what the canvas already holds, so the hills must come before the snow that
 * covers their feet, and the firs and prints after it. Crest functions give the ground's height at
 * x, both for filling it and for standing trees on it. Random scatter uses fixed seeds, so the
 * picture repeats exactly.
 */
#include "tools/artwork/snowy_land.h"

#include <algorithm>

#include "tools/artwork/fir_shape.h"
#include "tools/artwork/paint.h"
#include "tools/artwork/scene_layout.h"
#include "tools/artwork/seeded_random.h"
#include "tools/artwork/trig.h"
#include "tools/artwork/value_noise.h"

namespace {

// A range of hills whose crest at x is crest(x); everything below it down to the picture's foot.
template <typename Crest>
Region Hills(double width, double height, Crest crest) {
  // The box starts at y = 222; a crest rising above that would be cut off flat.
  return Region({0, scene::kHorizon - 10, width, height}, [crest](Point p) { return p.y >= crest(p.x); });
}

// Stays within y 230..246, and NearCrest within 240..252.
double FarCrest(double x) { return scene::kHorizon + 6 + 5 * Sine(x / 31 + 1.0) + 3 * Sine(x / 11 + 0.3); }
double NearCrest(double x) { return scene::kHorizon + 14 + 4 * Sine(x / 43 + 2.4) + 2 * Sine(x / 17); }

void DrawForestOnCrest(Canvas& canvas, double (*crest)(double), uint64_t seed, double scale, Color color) {
  SeededRandom random(seed);
  // Starts and ends 4 pixels beyond the picture so that trees can straddle its edges. The step
  // scales with the trees, which keeps a smaller, farther forest just as dense.
  for (double x = -4; x < canvas.Width() + 4; x += random.Uniform(3.0, 7.0) * scale) {
    const double height = random.Uniform(7, 15) * scale;
    // The added 2 sinks the tree slightly below the crest, so that it does not seem to float.
    for (const FirTier& tier : FirTiers({x, crest(x) - height + 2}, height, height * 0.36, 2)) {
      Fill(canvas, FirTierRegion(tier), color);
    }
  }
}

Color SnowColor(Point p) {
  // Runs from 0 at y = 250 to 1 at y = 320, taking the snow from dusky blue to paler blue.
  const double depth = std::clamp((p.y - 250) / 70, 0.0, 1.0);
  const Color base = Mix(Rgb(104, 126, 182), Rgb(186, 202, 238), depth);
  // Dividing x by 40 but y by only 6 stretches the noise into wide, flat patches. Squaring it
  // keeps middling values faint: 0.5 gives a weight of 0.07, 1 gives 0.28.
  const double drift = ValueNoise(p.x / 40, p.y / 6, 21);
  return Mix(base, Rgb(78, 96, 156), 0.28 * drift * drift);
}

}  // namespace

// Works from back to front, so the near hills cover the feet of the far forest.
void DrawFarHills(Canvas& canvas) {
  const double width = canvas.Width();
  const double height = canvas.Height();
  Fill(canvas, Hills(width, height, FarCrest),
       VerticalGradient(scene::kHorizon, Rgb(44, 60, 108), 262, Rgb(60, 78, 128)));
  DrawForestOnCrest(canvas, FarCrest, 5, 0.8, Rgb(22, 34, 66));
  Fill(canvas, Hills(width, height, NearCrest),
       VerticalGradient(scene::kHorizon + 10, Rgb(78, 98, 150), 262, Rgb(94, 114, 166)));
  DrawForestOnCrest(canvas, NearCrest, 6, 1.0, Rgb(14, 26, 52));
}

void DrawSnowfield(Canvas& canvas) {
  const double width = canvas.Width();
  const double height = canvas.Height();
  // The box top of 240 leaves room above the snow line, which never rises past 250.
  const Region field({0, 240, width, height}, [](Point p) { return p.y >= scene::SnowLine(p.x); });
  Fill(canvas, field, SnowColor);
  // Moonlight catches the crest of each drift.
  const Region crestLight({0, 240, width, height}, [](Point p) {
    const double line = scene::SnowLine(p.x);
    return p.y >= line && p.y < line + 1.6;
  });
  Fill(canvas, crestLight, Rgb(214, 226, 250), 0.7);
  // Drifts: a shadow on the side away from the moon, light on the side towards it.
  struct Drift {
    double x, y, length;
  };
  for (const Drift& drift : {Drift{60, 292, 70}, Drift{170, 280, 90}, Drift{130, 310, 80}, Drift{350, 306, 60}}) {
    SoftEllipse(canvas, {drift.x + 6, drift.y + 2.5}, drift.length / 2, 4, Rgb(70, 88, 150), 0.25);
    SoftEllipse(canvas, {drift.x, drift.y}, drift.length / 2, 3, Rgb(230, 238, 255), 0.3);
  }
  // Glints of frost.
  SeededRandom random(42);
  for (int i = 0; i < 90; ++i) {
    // x has to be drawn first because the range of y depends on the snow line there. The 3 pixels
    // keep glints below the crest light, which is 1.6 deep.
    const double x = random.Uniform(0, width);
    const double y = random.Uniform(scene::SnowLine(x) + 3, height);
    const double radius = random.Uniform(0.3, 0.6);
    const double opacity = random.Uniform(0.4, 0.9);
    Fill(canvas, Circle({x, y}, radius), Rgb(255, 255, 255), opacity);
  }
}

void DrawEdgeFirs(Canvas& canvas) {
  struct Fir {
    double x;
    double foot;
    double height;
  };
  for (const Fir& fir : {Fir{352, 268, 62}, Fir{386, 276, 78}, Fir{80, 266, 52}}) {
    const Point tip{fir.x, fir.foot - fir.height};
    // The trunk goes in before the tiers, so the lowest branches overlap it. The tiers get 5
    // pixels less than the full height, leaving its foot in view.
    Fill(canvas, Rectangle({fir.x - 2, fir.foot - 6, fir.x + 2, fir.foot + 1}), Rgb(40, 30, 30));
    SoftEllipse(canvas, {fir.x + 12, fir.foot + 1}, fir.height * 0.4, 3.5, Rgb(56, 72, 128), 0.55);
    for (const FirTier& tier : FirTiers(tip, fir.height - 5, fir.height * 0.3, 4)) {
      Fill(canvas, FirTierRegion(tier), [tier](Point p) {
        // -1 at the tier's left edge, 0 on the axis and 1 at the right edge, mapped below to a
        // mixing weight of 0, 0.5 and 1 from the lighter green to the darker.
        const double side = std::clamp((p.x - tier.apex.x) / tier.halfWidth, -1.0, 1.0);
        return Mix(Rgb(26, 62, 64), Rgb(10, 30, 40), 0.5 + 0.5 * side);
      });
      Fill(canvas, SnowOnHem(tier, 4),
           VerticalGradient(tier.apex.y, Rgb(236, 242, 255), tier.apex.y + tier.height, Rgb(170, 188, 230)));
    }
  }
}

void DrawFootprints(Canvas& canvas) {
  // A path that leaves the door, bends towards the viewer and swings up to the fir's foot; the
  // prints grow as the path comes nearer.
  const Point from{scene::kCabinDoor.x, scene::kCabinDoor.y + 2};
  const Point to{scene::kTreeX - 30, scene::kTreeFoot + 4};
  constexpr int kSteps = 26;
  for (int i = 0; i < kSteps; ++i) {
    // Half steps keep the prints off both ends: the first lies at about 0.02 of the way and the
    // last at 0.98.
    const double s = (i + 0.5) / kSteps;
    const double x = from.x + (to.x - from.x) * s;
    // The factor 1 - s puts most of the bend near the door: it adds about 11.7 pixels at s = 0.25
    // but 3.9 at s = 0.75.
    const double y = from.y + (to.y - from.y) * s + 22 * Sine(kPi * s) * (1 - s);
    // Left and right feet alternate above and below the path's line.
    const double side = i % 2 == 0 ? -1 : 1;
    // Halfway, y is 29 below the start, so size is 0.9 + 0.9 * 29 / 58 = 1.35.
    const double size = 0.9 + 0.9 * (y - from.y) / (to.y - from.y + 22);
    SoftEllipse(canvas, {x, y + side * 1.3 * size}, 2.0 * size, 1.2 * size, Rgb(72, 88, 148), 0.85);
  }
}

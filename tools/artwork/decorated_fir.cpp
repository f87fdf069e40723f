/*
 * Paints the fir scene in layers, later ones covering earlier ones: snow and shadow, trunk,
 * boughs, garlands, lights, baubles, star and presents. DrawDecoratedFir computes the tiers once
 * and turns each into a region; the tiers place the garlands and baubles, and the regions decide
 * through OnTree whether a bead, light or bauble lies on the tree. Lights and baubles use random
 * generators with fixed seeds, so adding or removing a draw shifts the later positions in that
 * routine.
 */
#include "tools/artwork/decorated_fir.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "tools/artwork/fir_shape.h"
#include "tools/artwork/paint.h"
#include "tools/artwork/scene_layout.h"
#include "tools/artwork/seeded_random.h"
#include "tools/artwork/trig.h"
#include "tools/artwork/value_noise.h"

namespace {

using scene::kTreeFoot;
using scene::kTreeTop;
using scene::kTreeX;

constexpr double kStarCentreY = kTreeTop + 8;
// Three units below the star's centre, so the star, painted later, covers the tip of the crown.
constexpr double kCrownY = kTreeTop + 11;
constexpr double kHalfWidth = 48;
constexpr int kTierCount = 5;

std::vector<FirTier> Tiers() { return FirTiers({kTreeX, kCrownY}, kTreeFoot - 5 - kCrownY, kHalfWidth, kTierCount); }

bool OnTree(const std::vector<Region>& tiers, Point p) {
  return std::any_of(tiers.begin(), tiers.end(), [p](const Region& tier) { return tier.Contains(p); });
}

void DrawSnowAround(Canvas& canvas) {
  // The moon is up to the left, so the shadow falls to the right.
  SoftEllipse(canvas, {kTreeX + 44, kTreeFoot + 2}, 52, 6, Rgb(52, 66, 124), 0.55);
  SoftEllipse(canvas, {kTreeX - 4, kTreeFoot + 1}, 56, 9, Rgb(214, 224, 248), 0.7);
  Glow(canvas, {kTreeX, kTreeFoot - 6}, 52, Rgb(54, 40, 14));
}

void DrawTrunk(Canvas& canvas) {
  Fill(canvas, Rectangle({kTreeX - 3, kTreeFoot - 14, kTreeX + 3, kTreeFoot + 1}),
       [](Point p) { return p.x < kTreeX - 1 ? Rgb(72, 48, 34) : Rgb(42, 28, 22); });
}

Color NeedleColor(const FirTier& tier, Point p) {
  // down runs from 0 at the apex to 1 at the hem, side from -1 at the left to 1 at the right. At
  // the hem, the left edge gets a light of 0.25 + 0.55 + 0.35 = 1.15, clamped to 1, and the right
  // edge 0.45.
  const double down = std::clamp((p.y - tier.apex.y) / tier.height, 0.0, 1.0);
  const double side = std::clamp((p.x - tier.apex.x) / tier.halfWidth, -1.0, 1.0);
  // Moonlit on the left and towards each hem, in the shade of the tier above near its apex.
  const double light = std::clamp(0.25 + 0.55 * down - 0.35 * side, 0.0, 1.0);
  const Color shade = Mix(Rgb(6, 34, 30), Rgb(40, 108, 78), light);
  // Squaring keeps weak noise faint: a value of 0.5 mixes in 11 percent of the dark green, a value
  // of 1 mixes in 45.
  const double needles = ValueNoise(p.x / 1.6 + p.y / 2.2, p.y / 1.3, 77);
  return Mix(shade, Rgb(4, 22, 22), 0.45 * needles * needles);
}

void DrawBoughs(Canvas& canvas, const std::vector<FirTier>& tiers) {
  for (const FirTier& tier : tiers) {
    Fill(canvas, FirTierRegion(tier), [tier](Point p) { return NeedleColor(tier, p); });
    // A tier's snow goes on before the next tier, which covers it where the two overlap.
    Fill(canvas, SnowOnHem(tier, 4.5), [tier](Point p) {
      return Mix(Rgb(244, 248, 255), Rgb(168, 186, 232),
                 std::clamp(0.5 + (p.x - tier.apex.x) / (2 * tier.halfWidth), 0.0, 1.0));
    });
  }
}

// Gold beads hanging in a swag across a tier, from its left side to its right.
void DrawGarland(Canvas& canvas, const FirTier& tier, const std::vector<Region>& regions, double from, double to) {
  // from and to are fractions of the tier's height, one for each end; 0.86 pulls the ends in from
  // the tier's edge.
  const Point start{tier.apex.x - tier.halfWidth * from * 0.86, tier.apex.y + tier.height * from};
  const Point end{tier.apex.x + tier.halfWidth * to * 0.86, tier.apex.y + tier.height * to};
  const double sag = tier.height * 0.2;
  // A span of 46 gives 20 gaps and 21 beads. It must be at least 2.3 wide, as beads is a divisor
  // below.
  const int beads = static_cast<int>((end.x - start.x) / 2.3);
  for (int i = 0; i <= beads; ++i) {
    const double s = static_cast<double>(i) / beads;
    // 4 * s * (1 - s) is 0 at both ends and 1 in the middle, so the string drops by the full sag
    // there.
    const Point p{start.x + (end.x - start.x) * s, start.y + (end.y - start.y) * s + 4 * sag * s * (1 - s)};
    if (!OnTree(regions, p)) continue;
    Fill(canvas, Circle(p, 0.95),
         [p](Point q) { return q.y < p.y && q.x < p.x ? Rgb(255, 240, 170) : Rgb(214, 160, 40); });
  }
}

void DrawLights(Canvas& canvas, const std::vector<Region>& regions) {
  SeededRandom random(31);
  // Points off the tree are rejected without counting, so the loop ends only once 34 lie on a
  // region; the sampled box must overlap the tree.
  for (int placed = 0; placed < 34;) {
    const Point p{random.Uniform(kTreeX - kHalfWidth, kTreeX + kHalfWidth),
                  random.Uniform(kCrownY + 6, kTreeFoot - 10)};
    if (!OnTree(regions, p)) continue;
    ++placed;
    const Color light = placed % 3 == 0 ? Rgb(255, 170, 120) : Rgb(255, 226, 140);
    Glow(canvas, p, 4.5, Scale(light, 0.35));
    Fill(canvas, Circle(p, 0.75), Mix(light, Rgb(255, 255, 255), 0.5));
  }
}

void DrawBauble(Canvas& canvas, Point centre, double radius, Color color) {
  Fill(canvas, Rectangle({centre.x - 0.9, centre.y - radius - 1.2, centre.x + 0.9, centre.y - radius + 0.6}),
       Rgb(210, 190, 120));
  const Point shine{centre.x - radius * 0.38, centre.y - radius * 0.38};
  Fill(canvas, Circle(centre, radius), [=](Point p) {
    // The point of the ball farthest from the highlight is about 1.54 radii away, so d reaches 1,
    // full shade, just at the lower right rim.
    const double d = std::sqrt((p.x - shine.x) * (p.x - shine.x) + (p.y - shine.y) * (p.y - shine.y)) / (radius * 1.5);
    return Mix(Mix(color, Rgb(255, 255, 255), 0.35), Mix(color, Rgb(0, 0, 0), 0.55), std::clamp(d, 0.0, 1.0));
  });
  Fill(canvas, Circle(shine, radius * 0.28), Rgb(255, 255, 255), 0.85);
}

void DrawBaubles(Canvas& canvas, const std::vector<FirTier>& tiers, const std::vector<Region>& regions) {
  const Color colors[] = {Rgb(220, 34, 48), Rgb(240, 186, 46), Rgb(96, 160, 246), Rgb(204, 70, 190)};
  SeededRandom random(9);
  std::vector<Point> placed;
  int colorIndex = 0;
  for (size_t k = 1; k < tiers.size(); ++k) {
    const FirTier& tier = tiers[k];
    // Tier 1 asks for 2 more baubles, tier 2 for 3, and so on. After 200 tries a tier makes do
    // with fewer, so the loop ends.
    const size_t wanted = placed.size() + k + 1;
    for (int attempt = 0; attempt < 200 && placed.size() < wanted; ++attempt) {
      const double down = random.Uniform(0.5, 0.9);
      const Point p{tier.apex.x + tier.halfWidth * down * random.Uniform(-0.8, 0.8), tier.apex.y + tier.height * down};
      // Compares the squared distance with 10 squared, against baubles of earlier tiers too; with
      // radii up to 3.4, the balls do not touch.
      const bool crowded = std::any_of(placed.begin(), placed.end(), [p](Point q) {
        return (p.x - q.x) * (p.x - q.x) + (p.y - q.y) * (p.y - q.y) < 100;
      });
      // Tests a point 3 below the centre, so that the bauble's lower part also has tree behind it.
      if (crowded || !OnTree(regions, {p.x, p.y + 3})) continue;
      placed.push_back(p);
      DrawBauble(canvas, p, random.Uniform(2.6, 3.4), colors[colorIndex++ % 4]);
    }
  }
}

void DrawTopStar(Canvas& canvas) {
  const Point centre{kTreeX, kStarCentreY};
  Glow(canvas, centre, 38, Rgb(60, 48, 18));
  Glow(canvas, centre, 14, Rgb(120, 100, 40));
  for (int ray = 0; ray < 4; ++ray) {
    const double angle = ray * kPi / 2 + kPi / 4;
    const Point tip{centre.x + 16 * Cosine(angle), centre.y + 16 * Sine(angle)};
    Fill(canvas, Stroke(centre, tip, 0.6), Rgb(255, 236, 170), 0.35);
  }
  // y grows downwards, so an angle of -kPi / 2 turns one tip straight up.
  Fill(canvas, Star(centre, 5, 8.5, 3.5, -kPi / 2),
       [centre](Point p) { return p.x < centre.x ? Rgb(255, 236, 120) : Rgb(232, 170, 30); });
  Fill(canvas, Circle(centre, 1.4), Rgb(255, 252, 220));
}

void DrawPresents(Canvas& canvas) {
  struct Present {
    Bounds box;
    Color paper;
    Color ribbon;
  };
  // Painted in this order: the third box overlaps the first by one unit and covers its edge.
  const Present presents[] = {
      {{kTreeX - 26, kTreeFoot - 11, kTreeX - 12, kTreeFoot + 2}, Rgb(176, 30, 44), Rgb(246, 206, 90)},
      {{kTreeX + 10, kTreeFoot - 8, kTreeX + 22, kTreeFoot + 3}, Rgb(30, 116, 96), Rgb(236, 70, 70)},
      {{kTreeX - 13, kTreeFoot - 6, kTreeX - 3, kTreeFoot + 3}, Rgb(70, 90, 200), Rgb(240, 244, 255)},
  };
  for (const Present& present : presents) {
    const Bounds& b = present.box;
    const double middle = (b.left + b.right) / 2;
    // Lit from the left: the right-hand face is in shadow.
    Fill(canvas, Rectangle(b), [middle, present](Point p) {
      return p.x < middle + 2 ? present.paper : Mix(present.paper, Rgb(0, 0, 0), 0.3);
    });
    Fill(canvas, Rectangle({middle - 1, b.top, middle + 1, b.bottom}), present.ribbon);
    Fill(canvas, Rectangle({b.left, b.top + 3, b.right, b.top + 5}), present.ribbon);
    Fill(canvas, Ellipse({middle - 2, b.top - 0.5}, 2.2, 1.4), present.ribbon);
    Fill(canvas, Ellipse({middle + 2, b.top - 0.5}, 2.2, 1.4), present.ribbon);
  }
}

}  // namespace

void DrawDecoratedFir(Canvas& canvas) {
  const std::vector<FirTier> tiers = Tiers();
  std::vector<Region> regions;
  for (const FirTier& tier : tiers) regions.push_back(FirTierRegion(tier));

  DrawSnowAround(canvas);
  DrawTrunk(canvas);
  DrawBoughs(canvas, tiers);
  for (size_t k = 1; k < tiers.size(); ++k) DrawGarland(canvas, tiers[k], regions, 0.38, 0.72);
  DrawLights(canvas, regions);
  DrawBaubles(canvas, tiers, regions);
  DrawTopStar(canvas);
  DrawPresents(canvas);
}

#include "tools/artwork/fir_shape.h"

#include "tools/artwork/trig.h"

namespace {

constexpr int kSideTips = 3;
constexpr int kHemPoints = 24;

// One side from the apex down to the outer hem tip; direction +1 right, -1 left.
void AddSide(std::vector<Point>& points, const FirTier& tier, double direction) {
  for (int k = 1; k < kSideTips; ++k) {
    const double t = static_cast<double>(k) / kSideTips;
    points.push_back({tier.apex.x + direction * tier.halfWidth * t, tier.apex.y + tier.height * t});
    points.push_back({tier.apex.x + direction * tier.halfWidth * t * 0.72, tier.apex.y + tier.height * (t + 0.07)});
  }
  points.push_back({tier.apex.x + direction * tier.halfWidth, tier.apex.y + tier.height});
}

}  // namespace

Region FirTierRegion(const FirTier& tier) {
  std::vector<Point> points{tier.apex};
  AddSide(points, tier, 1);
  // The hem, right to left: scallops curving up between the drooping tips.
  const int scallops = tier.halfWidth > 18 ? 5 : 3;
  const double hem = tier.apex.y + tier.height;
  for (int i = 1; i < kHemPoints; ++i) {
    const double s = static_cast<double>(i) / kHemPoints;
    const double x = tier.apex.x + tier.halfWidth * (1 - 2 * s);
    const double lift = tier.height * 0.09 * Sine(kPi * s * scallops) * Sine(kPi * s * scallops);
    const double sag = tier.height * 0.06 * Sine(kPi * s);
    points.push_back({x, hem - lift - sag});
  }
  std::vector<Point> left;
  AddSide(left, tier, -1);
  points.insert(points.end(), left.rbegin(), left.rend());
  return Polygon(std::move(points));
}

std::vector<FirTier> FirTiers(Point tip, double height, double halfWidth, int count) {
  std::vector<FirTier> tiers;
  for (int k = 0; k < count; ++k) {
    // Each tier starts a little above the previous hem and reaches further down and out.
    const double top = tip.y + height * (0.62 * k / count) * (1 + 0.12 * k / count);
    const double bottom = tip.y + height * (k + 1) / count;
    tiers.push_back({{tip.x, top}, bottom - top, halfWidth * (0.32 + 0.68 * (k + 1) / count)});
  }
  return tiers;
}

Region SnowOnHem(const FirTier& tier, double depth) {
  Region shape = FirTierRegion(tier);
  Bounds box = shape.Box();
  return Region(box, [shape = std::move(shape), depth](Point p) {
    return shape.Contains({p.x, p.y + depth * 0.3}) && !shape.Contains({p.x, p.y + depth});
  });
}

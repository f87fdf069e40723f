#pragma once

#include <vector>

#include "tools/artwork/region.h"

// A fir is drawn as tiers stacked from the top: each tier widens from its apex to a hem of
// drooping branch tips, with a few tips sticking out along its sides.
struct FirTier {
  Point apex;
  double height;
  double halfWidth;
};

Region FirTierRegion(const FirTier& tier);

// Tiers for a whole tree from its tip down to its lowest hem, each overlapping the one below.
std::vector<FirTier> FirTiers(Point tip, double height, double halfWidth, int count);

// The strip just above a tier's hem, where snow rests on the branch tips.
Region SnowOnHem(const FirTier& tier, double depth);

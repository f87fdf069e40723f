#pragma once

#include "tools/artwork/region.h"

// Where the winter night's parts stand, shared by the routines that draw and light them.
namespace scene {

inline constexpr Point kMoon{118, 58};
inline constexpr double kMoonRadius = 19;

inline constexpr double kTreeX = 278;     // the decorated fir's axis
inline constexpr double kTreeTop = 184;   // tip of its star
inline constexpr double kTreeFoot = 306;  // where its trunk meets the snow

inline constexpr Point kCabinDoor{46.5, 272};  // the middle of its threshold

inline constexpr double kHorizon = 232;  // the highest crest of the far hills

// The top edge of the snowfield in front of the far hills at x: a gentle swell.
double SnowLine(double x);

}  // namespace scene

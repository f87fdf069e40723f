/*
 * Adds two sine waves to y = 256, so the snow's edge stays within 250..262.
 */
#include "tools/artwork/scene_layout.h"

#include "tools/artwork/trig.h"

namespace scene {

double SnowLine(double x) { return 256 + 4 * Sine(x / 53 + 0.8) + 2 * Sine(x / 21 + 2.1); }

}  // namespace scene

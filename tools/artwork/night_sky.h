#pragma once

#include "tools/artwork/canvas.h"

// The sky of the winter night: a deep blue gradient that lightens towards the hills, stars that
// thin out near the horizon, a few brighter twinkling ones, and the crescent moon with its halo.
void DrawNightSky(Canvas& canvas);

#pragma once

#include "tools/artwork/canvas.h"

// The land under the night sky: far hills dark with forest, the moonlit snowfield in front of
// them, and snowy firs at the picture's edges.
void DrawFarHills(Canvas& canvas);
void DrawSnowfield(Canvas& canvas);
void DrawEdgeFirs(Canvas& canvas);
// Footprints in the snow from the cabin's door to the decorated fir.
void DrawFootprints(Canvas& canvas);

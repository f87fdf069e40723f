#pragma once

#include "tools/artwork/image8.h"

// Bitmap 133, the bar behind the level and score texts: 150 x 30, 16 colours, dark red with a
// one-pixel black outer border and a one-pixel white inner border.
IndexedImage DrawScoreBar();

#pragma once

#include "tools/artwork/canvas.h"

// Flakes falling over the whole night: many small far ones, fewer larger near ones.
void DrawSnowfall(Canvas& canvas);

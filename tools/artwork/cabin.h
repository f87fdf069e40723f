#pragma once

#include "tools/artwork/canvas.h"

// A log cabin at the left edge with a warm lit window and smoke rising from its chimney.
void DrawCabin(Canvas& canvas);

#pragma once

#include "tools/artwork/canvas.h"

// The picture's centrepiece: a snowy fir with gold garlands, baubles, little lights and a star on
// top, presents at its foot and its warm light on the snow around.
void DrawDecoratedFir(Canvas& canvas);

#pragma once

#include "tools/artwork/canvas.h"

// Bitmap 132, the game's background: a snowy winter night, 400 x 320.
//
// The game stretches the whole picture over a landscape window, and only its columns 80..319 over
// a portrait one, with the well over the left middle and the score panel and NEXT box over the
// right middle. So the middle is calm night sky that lets the coloured pieces and the yellow and
// light blue texts read, the moon sits high where the idle screen shows it in both orientations,
// and the decorated fir stands at the right, in the column below the NEXT box, where it stays in
// sight during a portrait game. A cabin and snowy firs fill the edges a landscape game leaves free.
inline constexpr int kWinterNightWidth = 400;
inline constexpr int kWinterNightHeight = 320;

Canvas DrawWinterNight();

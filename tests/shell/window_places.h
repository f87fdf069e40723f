#pragma once

// Places in the program's window at its first size, 480 x 640: the view (480 x 588, cells of 25)
// above a 52-pixel soft-key bar with "New" on the left and "Menu" on the right.
inline constexpr int NewKeyX = 120, MenuKeyX = 360, KeysY = 614;
inline constexpr int Cell = 25;
inline constexpr int ViewX = 240, ViewY = 300;  // anywhere in the view

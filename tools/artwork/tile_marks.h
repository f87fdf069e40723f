#pragma once

#include "tools/artwork/image8.h"

// Bitmaps 150 and 151: the marks that tell the four tile colours apart by more than their hue, for
// cells of 25 pixels (the portrait well and the NEXT box) and of 18 (the landscape well). Each
// bitmap is four cells across, one per tile in the tiles' order (red, green, blue, yellow), and
// two cells down: the inks above, their masks below. The program ANDs a mask into a cell tile,
// which clears the mark's pixels, then ORs the ink in: so an ink is black around its mark, and a
// mask white around it and black on it. A mark has whole pixels only, since those two transfers
// cannot blend a partly covered one.
//
// Each mark differs from the others in its shape and in its grey level: a light dot on red, a
// dark cross on green, light bars on blue, a dark triangle on yellow.
inline constexpr int kTileMarkCellSizes[] = {25, 18};

// Bitmap 150 for a cellSize of 25, 151 for 18.
Image8 DrawTileMarks(int cellSize);

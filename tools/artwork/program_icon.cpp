#include "tools/artwork/program_icon.h"

#include <algorithm>

#include "tools/artwork/paint.h"

namespace {

constexpr int kGrid = 4;

// The stack, row by row from the top: which piece covers each cell. Every piece has four cells.
constexpr char kStack[kGrid][kGrid + 1] = {
    "YYYB",
    "RYBB",
    "RGGB",
    "RRGG",
};

Color PieceColor(char piece) {
  switch (piece) {
    case 'R': return Rgb(236, 52, 52);
    case 'G': return Rgb(64, 204, 76);
    case 'B': return Rgb(96, 178, 255);
    default: return Rgb(255, 212, 36);
  }
}

void DrawGround(Canvas& icon, int size) {
  const double s = size;
  const double radius = s * 0.19;
  Fill(icon, RoundedRectangle({0, 0, s, s}, radius), Rgb(10, 22, 84));
  const double rim = std::max(1.0, s / 32);
  Fill(icon, RoundedRectangle({rim, rim, s - rim, s - rim}, radius - rim),
       VerticalGradient(0, Rgb(64, 124, 236), s, Rgb(22, 50, 164)));
}

// A faint shadow of the stack, down and to the right, so it stands on the ground.
void DrawStackShadow(Canvas& icon, int size) {
  const int margin = ProgramIconMargin(size);
  const int offset = size / 32;
  if (offset == 0) return;
  const double from = margin + offset;
  const double to = size - margin + offset;
  Fill(icon, Rectangle({from, from, to, to}), Rgb(4, 10, 48), 0.45);
}

// Which sides of a cell are the outline of its piece (the neighbour there is another piece or
// nothing), in the order top, left, bottom, right.
struct PieceEdges {
  bool side[4];
};

PieceEdges EdgesOf(int row, int column) {
  const char piece = kStack[row][column];
  const auto other = [piece](int r, int c) {
    return r < 0 || c < 0 || r >= kGrid || c >= kGrid || kStack[r][c] != piece;
  };
  return {{other(row - 1, column), other(row, column - 1), other(row + 1, column), other(row, column + 1)}};
}

// One cell of a raised piece: the piece's outline is bevelled, lit on its top and left, shaded on
// its bottom and right; between cells of the same piece runs only a faint seam.
void DrawCell(Canvas& icon, int left, int top, int cell, Color base, const PieceEdges& edges) {
  const int bevel = cell / 6;
  const Color lit = Mix(base, Rgb(255, 255, 255), 0.5);
  const Color shaded = Mix(base, Rgb(0, 0, 0), 0.38);
  for (int j = 0; j < cell; ++j) {
    for (int i = 0; i < cell; ++i) {
      const int distance[4] = {j, i, cell - 1 - j, cell - 1 - i};
      int nearest = -1;
      for (int side = 0; side < 4; ++side) {
        if (edges.side[side] && distance[side] < bevel && (nearest < 0 || distance[side] < distance[nearest])) {
          nearest = side;
        }
      }
      Color color = base;
      if (nearest >= 0) {
        color = nearest < 2 ? lit : shaded;
      } else if (bevel > 0 && ((!edges.side[2] && distance[2] == 0) || (!edges.side[3] && distance[3] == 0))) {
        color = Mix(base, Rgb(0, 0, 0), 0.16);
      } else if (bevel > 1) {
        // Large cells get a soft sheen towards their top left.
        const double sheen = 1.0 - static_cast<double>(i + j) / (2 * cell);
        color = Mix(base, Rgb(255, 255, 255), 0.22 * sheen * sheen);
      }
      icon.Over(left + i, top + j, color, 1);
    }
  }
}

}  // namespace

Canvas DrawProgramIcon(int size) {
  Canvas icon(size, size);
  DrawGround(icon, size);
  DrawStackShadow(icon, size);
  const int margin = ProgramIconMargin(size);
  const int cell = (size - 2 * margin) / kGrid;
  for (int row = 0; row < kGrid; ++row) {
    for (int column = 0; column < kGrid; ++column) {
      DrawCell(icon, margin + column * cell, margin + row * cell, cell, PieceColor(kStack[row][column]),
               EdgesOf(row, column));
    }
  }
  return icon;
}

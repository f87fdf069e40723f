/*
 * Paints the cabin from back to front, with y growing downwards: walls with door and window,
 * chimney and roof, then smoke. The order in DrawCabin matters because later paint covers earlier
 * paint: the roof hides the top of the walls, and the smoke starts just above the chimney.
 * Positions are fixed scene coordinates.
 */
#include "tools/artwork/cabin.h"

#include "tools/artwork/paint.h"
#include "tools/artwork/seeded_random.h"
#include "tools/artwork/trig.h"

namespace {

constexpr double kLeft = 12;
constexpr double kRight = 58;
constexpr double kEaves = 248;
constexpr double kFoot = 272;
constexpr double kRidge = 226;

void DrawWalls(Canvas& canvas) {
  Fill(canvas, Rectangle({kLeft, kEaves - 4, kRight, kFoot}), Rgb(70, 44, 32));
  for (double y = kEaves; y < kFoot; y += 4) {
    Fill(canvas, Rectangle({kLeft, y, kRight, y + 1}), Rgb(44, 26, 20));
  }
  // Door.
  Fill(canvas, Rectangle({42, 254, 51, kFoot}), Rgb(38, 22, 16));
  Fill(canvas, Circle({49, 263}, 0.7), Rgb(230, 190, 110));
  // Window, lit from within.
  Glow(canvas, {29, 258}, 26, Rgb(90, 56, 14));
  Fill(canvas, Rectangle({22, 252, 35, 264}), VerticalGradient(252, Rgb(255, 222, 130), 264, Rgb(244, 160, 58)));
  Fill(canvas, Rectangle({28, 252, 29.2, 264}), Rgb(60, 34, 22));
  Fill(canvas, Rectangle({22, 257.5, 35, 258.7}), Rgb(60, 34, 22));
  Fill(canvas, Rectangle({21, 264, 36, 265.4}), Rgb(226, 234, 252));
}

void DrawRoof(Canvas& canvas) {
  // The chimney comes before the roof, whose slope then hides its lower end.
  Fill(canvas, Rectangle({44, 228, 51, 244}), Rgb(74, 50, 44));
  Fill(canvas, RoundedRectangle({43, 225.5, 52, 229}, 1.5), Rgb(232, 240, 255));
  Fill(canvas, Polygon({{kLeft - 7, kEaves + 1}, {35, kRidge}, {kRight + 7, kEaves + 1}}), Rgb(50, 32, 28));
  // Snow lies thick on the roof and overhangs its edge a little.
  Fill(canvas,
       Polygon({{kLeft - 9, kEaves - 1},
                {35, kRidge - 3},
                {kRight + 9, kEaves - 1},
                {kRight + 6, kEaves + 1.5},
                {35, kRidge + 1},
                {kLeft - 6, kEaves + 1.5}}),
       VerticalGradient(kRidge - 3, Rgb(244, 248, 255), kEaves, Rgb(176, 192, 232)));
  // Dark shade first, so that the pale banks painted next cover it in part.
  SoftEllipse(canvas, {40, kFoot + 1}, 34, 4, Rgb(62, 80, 140), 0.5);
  // Snow banked against the walls.
  SoftEllipse(canvas, {28, kFoot + 0.5}, 22, 3.5, Rgb(204, 216, 246), 0.9);
  SoftEllipse(canvas, {56, kFoot + 1}, 8, 2.5, Rgb(196, 210, 244), 0.8);
}

void DrawSmoke(Canvas& canvas) {
  // Puffs that widen and thin out as they rise and drift with the wind.
  SeededRandom random(27);
  // At i = 39 rise is 62.4 and the opacity 0.22 * (1 - 62.4 / 70), about 0.024. From i = 44 on it
  // would be negative.
  for (int i = 0; i < 40; ++i) {
    const double rise = i * 1.6;
    const double drift = rise * 0.4 + 3 * Sine(rise / 14);
    const Point p{48 + drift + random.Uniform(-1, 1), 223 - rise};
    SoftEllipse(canvas, p, 3 + rise * 0.12, 2.5 + rise * 0.08, Rgb(160, 172, 204), 0.22 * (1 - rise / 70));
  }
}

}  // namespace

void DrawCabin(Canvas& canvas) {
  DrawWalls(canvas);
  DrawRoof(canvas);
  DrawSmoke(canvas);
}

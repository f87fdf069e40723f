/*
 * Draws a square mask and the frame that goes with it, both from the same window constants. The
 * frame starts black and is built up in layers: rings coloured by their depth from the outer edge,
 * then ornaments and a title centred in the flat band between the bevels, and finally black set
 * over the window. Later layers cover earlier ones, so clearing must stay last.
 */
#include "tools/artwork/next_box.h"

#include <algorithm>

#include "tools/artwork/lettering.h"
#include "tools/artwork/paint.h"
#include "tools/artwork/trig.h"

namespace {

constexpr Color kOutline = Rgb(34, 42, 68);

// Shades of the two bevels, from the outer edge inwards. The light falls from the top left, so
// the outer bevel is light on its top and left sides; the inner one slopes down into the window
// and is light on the opposite sides.
constexpr Color kOuterLit[] = {Rgb(250, 252, 255), Rgb(232, 239, 250), Rgb(212, 223, 242), Rgb(192, 206, 232)};
constexpr Color kOuterShaded[] = {Rgb(106, 120, 158), Rgb(128, 143, 180), Rgb(150, 165, 200), Rgb(172, 186, 218)};
constexpr Color kInnerLit[] = {Rgb(176, 190, 222), Rgb(200, 212, 236), Rgb(224, 232, 248), Rgb(244, 248, 255)};
constexpr Color kInnerShaded[] = {Rgb(160, 174, 208), Rgb(136, 150, 188), Rgb(114, 128, 168), Rgb(92, 105, 146)};

// Depths count pixels inwards from the outer edge: 0 is outline, 1..4 outer bevel, 5..20 field,
// 21..24 inner bevel and 25 outline again. Both bevels are four pixels deep to match the four
// entries of their colour tables, so moving a boundary means changing the tables too.
constexpr int kOuterBevelFirst = 1;
constexpr int kFieldFirst = 5;
constexpr int kInnerBevelFirst = 21;
constexpr int kLastFramePixel = kNextWindowFirst;  // the frame's edge lies on the window's outer ring

enum class Side { kTop, kLeft, kBottom, kRight };

// The outer edge nearest to the pixel; on a diagonal the top or bottom side wins.
Side NearestSide(int x, int y) {
  const int last = kNextBoxSize - 1;
  const int vertical = std::min(y, last - y);
  const int horizontal = std::min(x, last - x);
  // At (3, 3) both distances are 3 and the top wins; the sides meet along the diagonals like
  // mitred corners.
  if (vertical <= horizontal) return y <= last - y ? Side::kTop : Side::kBottom;
  return x <= last - x ? Side::kLeft : Side::kRight;
}

Color FieldColor(int y) { return Mix(Rgb(54, 78, 142), Rgb(34, 50, 104), y / (kNextBoxSize - 1.0)); }

Color FrameColor(int x, int y, int depth) {
  const Side side = NearestSide(x, y);
  const bool litOutside = side == Side::kTop || side == Side::kLeft;
  // The outlines must be handled first: for depths 0 and 25 the steps below would be -1 and 4,
  // outside the tables.
  if (depth == 0 || depth == kLastFramePixel) return kOutline;
  if (depth < kFieldFirst) {
    const int step = depth - kOuterBevelFirst;
    return litOutside ? kOuterLit[step] : kOuterShaded[step];
  }
  if (depth < kInnerBevelFirst) return FieldColor(y);
  const int step = depth - kInnerBevelFirst;
  // The inner bevel swaps lit and shaded: depth 23 on the top side gives kInnerShaded[2].
  return litOutside ? kInnerShaded[step] : kInnerLit[step];
}

void DrawBevels(Canvas& frame) {
  for (int y = 0; y < kNextBoxSize; ++y) {
    for (int x = 0; x < kNextBoxSize; ++x) {
      const int depth = std::min({x, y, kNextBoxSize - 1 - x, kNextBoxSize - 1 - y});
      if (depth <= kLastFramePixel) frame.Over(x, y, FrameColor(x, y, depth), 1);
    }
  }
}

// A silver rivet in each corner of the field.
void DrawStuds(Canvas& frame) {
  // The field spans coordinates 5 to 21, so its middle is 13, and 137 on the far side.
  const double centre = (kFieldFirst + kInnerBevelFirst) / 2.0;
  const double far = kNextBoxSize - centre;
  for (Point p : {Point{centre, centre}, Point{far, centre}, Point{centre, far}, Point{far, far}}) {
    // The shadow goes first, shifted down and right, so the stud leaves just its edge visible.
    Fill(frame, Circle({p.x + 0.6, p.y + 0.8}, 4.2), Rgb(14, 20, 44), 0.6);
    Fill(frame, Circle(p, 4), [p](Point q) {
      // Brightness falls with the squared distance from a highlight 1.6 up and left of the centre;
      // at the centre itself it is 1 - 5.12 / 30, about 0.83.
      const double lit = std::clamp(
          1 - ((q.x - p.x + 1.6) * (q.x - p.x + 1.6) + (q.y - p.y + 1.6) * (q.y - p.y + 1.6)) / 30, 0.0, 1.0);
      return Mix(Rgb(120, 134, 170), Rgb(250, 252, 255), lit);
    });
  }
}

Region Snowflake(Point centre, double radius) {
  Region flake = Circle(centre, radius * 0.22);
  for (int arm = 0; arm < 6; ++arm) {
    // Arms stand 60 degrees apart, the first on the vertical axis; twigs branch off at 55% of an
    // arm, turned 0.7 radians to either side.
    const double angle = kPi / 2 + arm * kPi / 3;
    const Point tip{centre.x + radius * Cosine(angle), centre.y + radius * Sine(angle)};
    const Point fork{centre.x + radius * 0.55 * Cosine(angle), centre.y + radius * 0.55 * Sine(angle)};
    flake = Union(std::move(flake), Stroke(centre, tip, radius * 0.22));
    for (double turn : {-0.7, 0.7}) {
      const Point twig{fork.x + radius * 0.35 * Cosine(angle + turn), fork.y + radius * 0.35 * Sine(angle + turn)};
      flake = Union(std::move(flake), Stroke(fork, twig, radius * 0.16));
    }
  }
  return flake;
}

void DrawSnowflakes(Canvas& frame) {
  const double field = (kFieldFirst + kInnerBevelFirst) / 2.0;
  const double middle = kNextBoxSize / 2.0;
  // Middles of the left, right and bottom bands; the top one is left to the title.
  for (Point p : {Point{field, middle}, Point{kNextBoxSize - field, middle}, Point{middle, kNextBoxSize - field}}) {
    Fill(frame, Snowflake(p, 6), Rgb(196, 218, 250), 0.9);
  }
}

void DrawTitle(Canvas& frame) {
  const LetterStyle style{11, 2.5, 4.5};
  const double fieldMiddle = (kFieldFirst + kInnerBevelFirst) / 2.0;
  // The measured width of 43.42 puts the first letter at x = 53.29, and the cap height of 11 puts
  // its top at y = 7.5.
  const Point origin{(kNextBoxSize - TextWidth("NEXT", style)) / 2, fieldMiddle - style.capHeight / 2};
  Fill(frame, TextRegion("NEXT", {origin.x + 1, origin.y + 1}, style), Rgb(8, 12, 30), 0.85);
  Fill(frame, TextRegion("NEXT", origin, style),
       VerticalGradient(origin.y, Rgb(255, 244, 120), origin.y + style.capHeight, Rgb(255, 204, 0)));
  for (double x : {origin.x - 14, origin.x + TextWidth("NEXT", style) + 14}) {
    Fill(frame, Star({x, fieldMiddle}, 5, 4.5, 1.9, -kPi / 2), Rgb(255, 214, 70));
  }
}

// Whatever the decoration does, the window inside the frame's edge must stay black, or it would
// tint the piece beneath.
void ClearWindow(Canvas& frame) {
  // The loops clear 26..123 and keep the outline at 25 and 124. Assignment replaces whatever was
  // there, without blending.
  for (int y = kNextWindowFirst + 1; y < kNextWindowLast; ++y) {
    for (int x = kNextWindowFirst + 1; x < kNextWindowLast; ++x) frame.At(x, y) = {Rgb(0, 0, 0), 1.0};
  }
}

}  // namespace

Image8 DrawNextMask() {
  Image8 mask{kNextBoxSize, kNextBoxSize, {}};
  for (int y = 0; y < kNextBoxSize; ++y) {
    for (int x = 0; x < kNextBoxSize; ++x) {
      const bool window =
          x >= kNextWindowFirst && x <= kNextWindowLast && y >= kNextWindowFirst && y <= kNextWindowLast;
      // All bits set or none, so ANDing the mask either keeps a colour or clears it.
      const uint8_t level = window ? 255 : 0;
      mask.pixels.push_back({level, level, level, 255});
    }
  }
  return mask;
}

Canvas DrawNextFrame() {
  Canvas frame(kNextBoxSize, kNextBoxSize, Rgb(0, 0, 0));
  DrawBevels(frame);
  DrawStuds(frame);
  DrawSnowflakes(frame);
  DrawTitle(frame);
  ClearWindow(frame);
  return frame;
}

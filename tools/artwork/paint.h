#pragma once

#include <functional>

#include "tools/artwork/canvas.h"
#include "tools/artwork/region.h"

// The colour a fill lays down at a point: one colour, or a gradient, or any pattern.
using Paint = std::function<Color(Point)>;

// Covers the region with paint. Each pixel is weighted by the share of an n x n grid of sample
// points inside the region (n = kSamples), which is what smooths the edges.
inline constexpr int kSamples = 4;
void Fill(Canvas& canvas, const Region& region, const Paint& paint, double opacity = 1.0);
void Fill(Canvas& canvas, const Region& region, Color color, double opacity = 1.0);

// Light added around a point, strongest at the centre and gone at the radius (a smooth bell).
void Glow(Canvas& canvas, Point centre, double radius, Color light);

// An ellipse of colour that fades out smoothly towards its rim: smoke, drifts, soft shadows.
void SoftEllipse(Canvas& canvas, Point centre, double radiusX, double radiusY, Color color, double opacity);

// A gradient from one colour at y = top to another at y = bottom, flat beyond them.
Paint VerticalGradient(double top, Color topColor, double bottom, Color bottomColor);

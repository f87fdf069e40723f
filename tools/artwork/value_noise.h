#pragma once

#include <cstdint>

// Smooth value noise in 0..1: random values on the integer lattice, blended smoothly between.
// Gives needles, snow and sky a little texture; the same seed and point give the same value.
double ValueNoise(double x, double y, uint32_t seed);

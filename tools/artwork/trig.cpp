#include "tools/artwork/trig.h"

#include <cmath>

double Sine(double radians) {
  // Bring the angle into [-pi/2, pi/2], where the series converges fast enough to stop at x^21.
  double x = radians - 2 * kPi * std::floor(radians / (2 * kPi) + 0.5);
  if (x > kPi / 2) x = kPi - x;
  if (x < -kPi / 2) x = -kPi - x;
  const double square = x * x;
  double term = x;
  double sum = x;
  for (int n = 1; n <= 10; ++n) {
    term = -term * square / ((2 * n) * (2 * n + 1));
    sum += term;
  }
  return sum;
}

double Cosine(double radians) { return Sine(radians + kPi / 2); }

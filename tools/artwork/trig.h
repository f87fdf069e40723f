#pragma once

// Sine and cosine from basic arithmetic alone, so that the pictures come out bit for bit the same
// whichever math library or processor variant the program runs on.
inline constexpr double kPi = 3.14159265358979323846;

double Sine(double radians);
double Cosine(double radians);

#pragma once

#include <cmath>
#include <cstdint>
#include <numbers>

// A stick's position as SDL reports it (y grows downwards).
struct StickPosition {
  int16_t x;
  int16_t y;
};

// The position at an angle in degrees clockwise from the right, as the player sees the gamepad
// (0 right, 90 down, -90 up), and a distance from the centre as a share of full travel.
inline StickPosition StickAt(double degrees, double radius) {
  const double radians = degrees * std::numbers::pi / 180.0;
  const auto axis = [radius](double share) { return static_cast<int16_t>(std::lround(share * radius * 32767.0)); };
  return {axis(std::cos(radians)), axis(std::sin(radians))};
}

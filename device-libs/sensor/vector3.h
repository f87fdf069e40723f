/*
 * Holds three components, zero unless given, that compare exactly, without tolerance.
 */
#pragma once

struct Vector3 {
  double x = 0.0;
  double y = 0.0;
  double z = 0.0;
  bool operator==(const Vector3&) const = default;
};

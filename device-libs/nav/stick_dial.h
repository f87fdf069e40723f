#pragma once

#include <cstdint>

// A stick used as a dial: pushed out from its centre and turned round it, every 30 degrees of
// turn is one step, +1 clockwise as the player looks at the gamepad. Let back towards the centre,
// it lets go, so that a stick merely pushed in one direction turns nothing.
class StickDial {
 public:
  static constexpr double StepDegrees = 30.0;
  // How far out, as a share of full travel, the stick takes hold of the dial and lets go of it
  // again; the gap keeps a stick resting near the edge from taking hold over and over.
  static constexpr double HoldRadius = 0.5;
  static constexpr double ReleaseRadius = 0.35;

  // The stick has moved to (x, y), SDL's axis values with y growing downwards; the steps made
  // since the last move.
  int Move(int16_t x, int16_t y);

 private:
  bool m_held = false;
  double m_stepAngle = 0.0;  // the angle, in degrees, at which the last step was counted
};

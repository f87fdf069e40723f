#pragma once

#include <cstdint>

// How the frame's pixels map onto the native window. On a high-density display the window's
// drawable has more pixels than the desktop's units measure; the frame is then drawn at the
// largest whole-number scale that fits, so every frame pixel becomes a sharp square.
struct Scaling {
  int32_t scale = 1;       // drawable pixels per frame pixel
  int32_t zoom = 1;        // the player's whole-number magnification, a factor of scale
  int32_t offsetX = 0;     // the black margin left of the frame, in drawable pixels
  int32_t offsetY = 0;     // the black margin above the frame
  int32_t frameWidth = 0;  // the client area in frame pixels
  int32_t frameHeight = 0;

  static Scaling For(int32_t windowWidth, int32_t windowHeight, int32_t drawableWidth, int32_t drawableHeight);

  // A point in the desktop's units (mouse positions) in frame pixels.
  int32_t FrameX(int32_t windowX) const;
  int32_t FrameY(int32_t windowY) const;

  int32_t windowWidth = 0;
  int32_t windowHeight = 0;
  int32_t drawableWidth = 0;
  int32_t drawableHeight = 0;
};

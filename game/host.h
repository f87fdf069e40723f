#pragma once

#include <cstdint>

#include "game/piece.h"
#include "game/sound_cue.h"

// One tilt sample as the game reads it: positive readings mean the right side down.
struct TiltSample {
  int16_t portraitTilt = 0;
  int16_t landscapeTilt = 0;
};

// A COLORREF-style colour, 0x00BBGGRR.
using TextColour = uint32_t;

struct TextRect {
  int32_t left, top, right, bottom;
};

// Everything the tick needs from outside the game: drawing into the back buffer, invalidation,
// the foreground test, the document's state, the layout, the device bridge and the sounds. The windowed view
// and the headless player each implement it.
class GameHost {
 public:
  virtual ~GameHost() = default;

  virtual int32_t& State() = 0;  // the document's GameState

  virtual void RedrawAll() = 0;  // layout, background cache, copy into the back buffer
  virtual void DrawBoard() = 0;
  virtual void DrawNextPiece(const Piece& piece) = 0;
  virtual void DrawPanel(int32_t level, int32_t score) = 0;
  // Transparent background, one line centred horizontally at the top of the rectangle.
  virtual void DrawMessage(const wchar_t* text, TextColour colour, const TextRect& rect) = 0;
  virtual void Invalidate() = 0;

  virtual bool IsFrameForeground() = 0;
  // The client size and orientation as the layout stored them at the last composed frame.
  virtual int32_t ClientWidth() = 0;
  virtual int32_t ClientHeight() = 0;
  virtual bool IsLandscape() = 0;

  // The view holds a bridge whose tilt sensor is open and whose wheel hook is in place.
  virtual bool HasBridge() = 0;
  virtual TiltSample ReadSensor() = 0;
  // The bridge's sensor has something to read the tilt from. Without it every reading is level,
  // until something from outside the game (a gamepad plugged in) changes that.
  virtual bool HasTiltSource() = 0;

  // Hands over a sound the moment its event happens. It must return at once: it never waits on a
  // device, and a host without sound simply forgets the cue.
  virtual void PlayCue(SoundCue cue) = 0;
};

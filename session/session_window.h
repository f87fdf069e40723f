#pragma once

#include <cstdint>

#include "game/host.h"
#include "render/screen_layout.h"

// What a game session needs of the window that shows it (the program's view, or the headless
// player's stand-in, which a script sets): what the session reads from outside the game, and
// where its invalidations and sounds go. The session reads each value only when the game needs it,
// so that a recording can write it down at that moment.
class SessionWindow {
 public:
  virtual ~SessionWindow() = default;

  // The client size, as the layout reads it.
  virtual ClientSize ClientSizeNow() = 0;
  // Whether the main frame is the foreground window.
  virtual bool IsFrameForeground() = 0;
  // Whether the tilt sensor is open and the wheel hooked: asked at every initial update.
  virtual bool HasDevices() = 0;
  // One reading of the tilt sensor; asked only while HasDevices said yes.
  virtual TiltSample ReadSensor() = 0;
  // Whether the sensor has something to read the tilt from (see GameHost::HasTiltSource).
  virtual bool HasTiltSource() = 0;
  // The millisecond clock every new game's generator is seeded from.
  virtual uint32_t Clock() = 0;

  virtual void Invalidate() = 0;
  // Whether the screen must stay lit without a touch, as while a game runs: told after every tick.
  virtual void KeepScreenOn(bool on) = 0;
  // Hands a sound over; returns at once.
  virtual void PlayCue(SoundCue cue) = 0;
};

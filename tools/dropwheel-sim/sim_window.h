#pragma once

#include <cstdint>
#include <iosfwd>

#include "session/session_window.h"

// The headless player's stand-in for the view's window: a client size, a foreground flag, the
// devices, a tilt sensor and a millisecond clock, all of which the script sets; and, with --cues,
// each sound cue as a line.
class SimWindow : public SessionWindow {
 public:
  SimWindow(int32_t clientWidth, int32_t clientHeight, bool devices, uint32_t clock)
      : m_width(clientWidth), m_height(clientHeight), m_devices(devices), m_clock(clock) {}

  // What the script changes.
  void SetClientSize(int32_t width, int32_t height) {
    m_width = width;
    m_height = height;
  }
  void SetForeground(bool foreground) { m_foreground = foreground; }
  void SetTilt(TiltSample sample) { m_tilt = sample; }
  void SetDevices(bool present) { m_devices = present; }
  void SetClock(uint32_t clock) { m_clock = clock; }
  // The clock goes up by 25 with every tick.
  void AfterTick() { m_clock += 25; }
  // How many ticks whose time has come are still to run after the one running now: a cue is heard
  // at the time of the last of them.
  void SetTicksBehind(uint32_t ticks) { m_ticksBehind = ticks; }
  // --cues: each cue the game hands over becomes a line "cue TICK NAME" there; null hears nothing.
  void PrintCuesTo(std::ostream* out) { m_cues = out; }

  ClientSize ClientSizeNow() override { return {m_width, m_height}; }
  bool IsFrameForeground() override { return m_foreground; }
  bool HasDevices() override { return m_devices; }
  TiltSample ReadSensor() override { return m_tilt; }
  // The script's sensor changes only at its tilt lines: while it reads level, nothing can come of it.
  bool HasTiltSource() override { return m_tilt.portraitTilt != 0 || m_tilt.landscapeTilt != 0; }
  uint32_t Clock() override { return m_clock; }
  void Invalidate() override {}
  void KeepScreenOn(bool) override {}
  void PlayCue(SoundCue cue) override;

 private:
  int32_t m_width;  // the client size as the window has it now
  int32_t m_height;
  bool m_devices;
  uint32_t m_clock;
  bool m_foreground = true;
  TiltSample m_tilt{};
  std::ostream* m_cues = nullptr;
  uint32_t m_ticksBehind = 0;
};

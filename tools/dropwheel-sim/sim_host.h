#pragma once

#include <cstdint>
#include <iosfwd>

#include "game/host.h"
#include "render/frame_host.h"

// The headless player's stand-in for the view's window: a client size, a foreground flag and a
// tilt sensor that the script sets, and the view's frame composition, run whenever the tick asks.
class SimHost : public FrameHost {
 public:
  SimHost(int32_t& state, int32_t clientWidth, int32_t clientHeight);

  // What the script changes.
  void SetClientSize(int32_t width, int32_t height);
  void SetForeground(bool foreground) { m_foreground = foreground; }
  void SetTilt(TiltSample sample) { m_tilt = sample; }
  void SetBridge(bool present) { m_bridge = present; }
  // How many ticks whose time has come are still to run after the one running now: a cue is heard
  // at the time of the last of them.
  void SetTicksBehind(uint32_t ticks) { m_ticksBehind = ticks; }
  // --cues: each cue the game hands over becomes a line "cue TICK NAME" there; null hears nothing.
  void PrintCuesTo(std::ostream* out) { m_cues = out; }

  // The drawing set-up of the view's initial update.
  void InitialSetup() { m_frame.InitialSetup(); }

  // Every composition starts with RedrawAll: the frames composed so far, counted by it.
  void RedrawAll() override {
    ++m_compositions;
    FrameHost::RedrawAll();
  }
  uint64_t Compositions() const { return m_compositions; }

  int32_t& State() override { return m_state; }
  void Invalidate() override {}
  bool IsFrameForeground() override { return m_foreground; }
  bool HasBridge() override { return m_bridge; }
  TiltSample ReadSensor() override { return m_tilt; }
  // The script's sensor changes only at its tilt lines: while it reads level, nothing can come of it.
  bool HasTiltSource() override { return m_tilt.portraitTilt != 0 || m_tilt.landscapeTilt != 0; }
  void PlayCue(SoundCue cue) override;

 private:
  int32_t& m_state;
  int32_t m_windowWidth;  // the client size as the window has it now
  int32_t m_windowHeight;
  bool m_foreground = true;
  bool m_bridge = false;
  TiltSample m_tilt{};
  std::ostream* m_cues = nullptr;
  uint32_t m_ticksBehind = 0;
  uint64_t m_compositions = 0;
};

#pragma once

#include <cstdint>
#include <functional>

#include "render/frame_host.h"
#include "session/script_line.h"
#include "session/session_window.h"

// The tick's host in a game session: the frame goes to FrameHost's composer, everything else to
// the session's window; and each value the game reads from outside it (the client size, the
// focus, the tilt) is noted, as the script command that sets it, on the way back, before the tick
// that read it is.
class SessionHost : public FrameHost {
 public:
  using Note = std::function<void(const ScriptCommand&)>;

  // window: the session's, whichever is attached at the time of each call.
  SessionHost(SessionWindow* const& window, int32_t& state, Note note);

  // Whether the game reads tilt and wheel, as the last initial update found the devices.
  void SetBridge(bool present) { m_bridge = present; }
  // The drawing set-up of the view's initial update.
  void InitialSetup() { m_frame.InitialSetup(); }

  int32_t& State() override { return m_state; }
  void Invalidate() override { m_window->Invalidate(); }
  bool IsFrameForeground() override;
  bool HasBridge() override { return m_bridge; }
  TiltSample ReadSensor() override;
  bool HasTiltSource() override { return m_window->HasTiltSource(); }
  // Every composition starts with RedrawAll: the frames composed so far, counted by it.
  void RedrawAll() override {
    ++m_compositions;
    FrameHost::RedrawAll();
  }
  uint64_t Compositions() const { return m_compositions; }
  void PlayCue(SoundCue cue) override { m_window->PlayCue(cue); }

 private:
  SessionWindow* const& m_window;
  int32_t& m_state;
  Note m_note;
  bool m_bridge = false;
  uint64_t m_compositions = 0;
};

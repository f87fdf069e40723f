/*
 * Passes the client size, focus and tilt from the session's window to the game, giving each value
 * to the note first, so notes come in the order of the reads.
 */
#include "session/session_host.h"

#include <utility>

#include "res/resources.h"

SessionHost::SessionHost(SessionWindow* const& window, int32_t& state, Note note)
    : FrameHost(
          [this] {
            // FrameHost is constructed before m_window and m_note, so this may run only after
            // construction.
            const ClientSize size = m_window->ClientSizeNow();
            m_note({.kind = ScriptCommand::Kind::Size, .width = size.width, .height = size.height});
            return size;
          },
          &FindBitmapResource),
      m_window(window),
      m_state(state),
      m_note(std::move(note)) {}

bool SessionHost::IsFrameForeground() {
  const bool foreground = m_window->IsFrameForeground();
  m_note({.kind = ScriptCommand::Kind::Focus, .on = foreground});
  return foreground;
}

TiltSample SessionHost::ReadSensor() {
  const TiltSample tilt = m_window->ReadSensor();
  m_note({.kind = ScriptCommand::Kind::Tilt, .portraitTilt = tilt.portraitTilt, .landscapeTilt = tilt.landscapeTilt});
  return tilt;
}

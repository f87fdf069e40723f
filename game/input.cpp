#include "game/board.h"
#include "game/dropwheel_game.h"
#include "game/game_state.h"

void DropwheelGame::OnCmdLeft() {
  if (m_host.State() == GAME_RUNNING) --m_moveRequest;
}

void DropwheelGame::OnCmdRight() {
  if (m_host.State() == GAME_RUNNING) ++m_moveRequest;
}

void DropwheelGame::OnCmdDown() {
  if (m_host.State() == GAME_RUNNING) m_stepRequest = 1;
}

void DropwheelGame::OnCmdRotate() {
  if (m_host.State() == GAME_RUNNING) ++m_rotateRequest;
}

// Resuming does not drop: a second Enter is needed for that.
void DropwheelGame::OnCmdEnter() {
  int32_t& state = m_host.State();
  if (state == GAME_RUNNING) {
    m_dropRequest = 1;
  } else if (state == GAME_PAUSED) {
    state = GAME_RUNNING;
    m_host.PlayCue(SoundCue::Resume);
  }
}

void DropwheelGame::OnCmdPause() {
  int32_t& state = m_host.State();
  if (state != GAME_RUNNING) return;
  state = GAME_PAUSED;
  m_host.PlayCue(SoundCue::Pause);
}

// A level reading changes nothing, and without a source every reading is level; a wheel angle is
// handed over once.
bool DropwheelGame::CanInputStepChangeAnything() {
  if (m_host.HasTiltSource()) return true;
  if (m_wheel.m_bWheelRestart) return false;
  return m_rotateRequest != 0 || m_wheel.m_nWheelAngle / 60 != 0;
}

void DropwheelGame::InputStep() {
  ReadTilt();
  ConvertWheel();
}

// One sideways step each time the tilt reaches a level further out than the last one stored on
// the same side, or any level on the other side. Level 0 keeps the stored level.
void DropwheelGame::ReadTilt() {
  const TiltSample sample = m_host.ReadSensor();
  const int32_t reading = m_host.IsLandscape() ? sample.landscapeTilt : sample.portraitTilt;
  const int32_t level = reading / 100;
  if (level < 0) {
    if (level < g_lastTiltLevel) --m_moveRequest;
    g_lastTiltLevel = level;
  } else if (level > 0) {
    if (level > g_lastTiltLevel) ++m_moveRequest;
    g_lastTiltLevel = level;
  }
}

// Every 60 degrees become one quarter turn. Once handed over, the angle is not handed over again;
// a rotation still pending marks it handed over without converting it.
void DropwheelGame::ConvertWheel() {
  if (m_wheel.m_bWheelRestart) return;
  if (m_rotateRequest != 0) {
    m_wheel.m_bWheelRestart = 1;
    return;
  }
  m_rotateRequest = m_wheel.m_nWheelAngle / 60;
  if (m_rotateRequest != 0) m_wheel.m_bWheelRestart = 1;
}

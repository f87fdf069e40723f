#pragma once

#include <cstdint>

#include "game/game_fields.h"
#include "game/host.h"
#include "game/random.h"
#include "game/wheel.h"

// The game the view owns: its fields, the 25 ms tick and the key commands. It works on the
// program-wide well and counters and reaches everything else through its host.
class DropwheelGame : public GameFields {
 public:
  DropwheelGame(GameHost& host, WheelState& wheel) : m_host(host), m_wheel(wheel) {}

  Random m_random;

  // The tick: everything the view's timer does every 25 ms. Allocates nothing.
  void OnTimer();

  void OnCmdLeft();
  void OnCmdRight();
  void OnCmdDown();
  void OnCmdRotate();
  void OnCmdEnter();
  // Pauses a running game as losing the focus does; in every other state it does nothing.
  void OnCmdPause();

 private:
  void InputStep();
  void ReadTilt();
  void ConvertWheel();
  void Blink(int32_t n, bool fullFrame, const wchar_t* message, TextColour colour);
  void NewGameStep();
  void PlayStep(int32_t n);
  void LandedPhase();
  void FallingPhase(int32_t n);
  void ComposeFullFrame();

  GameHost& m_host;
  WheelState& m_wheel;  // the application's wheel angle and restart flag
};

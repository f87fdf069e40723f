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
  // The player's choices that change the game; none of them is part of a saved game.
  GameOptions m_options;

  // The tick: everything the view's timer does every 25 ms. Allocates nothing.
  void OnTimer();
  // The counter value of the first tick from the next one on that may change anything: a field,
  // the well, the frame, a cue or the state. Until something from outside the game comes (a key, a
  // wheel step, a focus change, a New, a tilt source plugged in), the ticks before it find nothing
  // to do, so the program need not wake for them; it still runs each of them, in order. Looks at
  // most MostTicksLookedAhead ticks ahead.
  int32_t NextEventfulTick();
  static constexpr int32_t MostTicksLookedAhead = 40;
  // How many of the coming ticks come before that one: those the program may sleep through.
  uint32_t QuietTicksAhead();

  void OnCmdLeft();
  void OnCmdRight();
  void OnCmdDown();
  void OnCmdRotate();
  void OnCmdEnter();
  // Pauses a running game as losing the focus does; in every other state it does nothing.
  void OnCmdPause();

 private:
  bool CanTickChangeAnything(int32_t state, int32_t n, bool readingsMatter) const;
  bool CanInputStepChangeAnything();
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

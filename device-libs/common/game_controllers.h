#pragma once

#include <SDL.h>

#include <vector>

// SDL's game-controller subsystem, held for as long as this object lives. SDL counts how often
// each subsystem was started, so this start and stop leave the program's own use of SDL (its
// video, its events, a controller subsystem of its own) exactly as they were.
class GameControllerSubsystem {
 public:
  GameControllerSubsystem();
  ~GameControllerSubsystem();
  GameControllerSubsystem(const GameControllerSubsystem&) = delete;
  GameControllerSubsystem& operator=(const GameControllerSubsystem&) = delete;

 private:
  bool m_started;
};

// The gamepads this library has opened: SDL reports a gamepad's buttons, sticks and sensors only
// while someone holds it open. Kept as instance ids rather than pointers, since a program that
// shuts SDL down frees every open gamepad behind our back. Guarded by SDL's joystick lock, which
// is the lock SDL itself holds while it reports gamepads coming and going.
class GamepadSet {
 public:
  GamepadSet() = default;
  ~GamepadSet();
  GamepadSet(const GamepadSet&) = delete;
  GamepadSet& operator=(const GamepadSet&) = delete;

  // Opens every gamepad present that is not open yet and closes those that were pulled out.
  void Refresh();
  // The open gamepads that are still plugged in, in the order they were opened. Call with SDL's
  // joystick lock held (SDL_LockJoysticks) for as long as the pointers are used.
  std::vector<SDL_GameController*> Attached() const;

 private:
  void CloseAll();

  std::vector<SDL_JoystickID> m_open;
};

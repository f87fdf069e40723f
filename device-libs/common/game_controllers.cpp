/*
 * Holds SDL's controller subsystem and keeps a list of opened gamepads by instance id. Refresh
 * brings that list in line with what is plugged in, and Attached turns the ids back into pointers
 * for its caller.
 */
#include "device-libs/common/game_controllers.h"

#include <algorithm>

GameControllerSubsystem::GameControllerSubsystem() : m_started(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) {}

GameControllerSubsystem::~GameControllerSubsystem() {
  // After the program's SDL_Quit nothing is left to stop.
  if (m_started && SDL_WasInit(SDL_INIT_GAMECONTROLLER)) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

GamepadSet::~GamepadSet() { CloseAll(); }

void GamepadSet::Refresh() {
  SDL_LockJoysticks();
  // An id that SDL no longer knows has no open gamepad behind it, so it is dropped without a
  // close.
  std::erase_if(m_open, [](SDL_JoystickID id) {
    SDL_GameController* gamepad = SDL_GameControllerFromInstanceID(id);
    if (gamepad && SDL_GameControllerGetAttached(gamepad)) return false;
    if (gamepad) SDL_GameControllerClose(gamepad);
    return true;
  });
  const int count = SDL_NumJoysticks();
  for (int index = 0; index < count; ++index) {
    if (!SDL_IsGameController(index)) continue;
    // Device indexes shift as gamepads come and go, so the instance id tells whether this one is
    // held; a second open would raise SDL's reference count and outlast our single close.
    if (std::ranges::find(m_open, SDL_JoystickGetDeviceInstanceID(index)) != m_open.end()) continue;
    if (SDL_GameController* gamepad = SDL_GameControllerOpen(index)) {
      m_open.push_back(SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(gamepad)));
    }
  }
  SDL_UnlockJoysticks();
}

std::vector<SDL_GameController*> GamepadSet::Attached() const {
  std::vector<SDL_GameController*> attached;
  for (SDL_JoystickID id : m_open) {
    SDL_GameController* gamepad = SDL_GameControllerFromInstanceID(id);
    if (gamepad && SDL_GameControllerGetAttached(gamepad)) attached.push_back(gamepad);
  }
  return attached;
}

void GamepadSet::CloseAll() {
  SDL_LockJoysticks();
  for (SDL_JoystickID id : m_open) {
    if (SDL_GameController* gamepad = SDL_GameControllerFromInstanceID(id)) SDL_GameControllerClose(gamepad);
  }
  m_open.clear();
  SDL_UnlockJoysticks();
}

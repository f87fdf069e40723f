#include "platform/sdl/gamepads.h"

#include <algorithm>

// GamepadButton numbers the buttons as SDL does, so that SDL's button is ours as it stands.
static_assert(static_cast<int>(GamepadButton::A) == SDL_CONTROLLER_BUTTON_A);
static_assert(static_cast<int>(GamepadButton::Back) == SDL_CONTROLLER_BUTTON_BACK);
static_assert(static_cast<int>(GamepadButton::Start) == SDL_CONTROLLER_BUTTON_START);
static_assert(static_cast<int>(GamepadButton::LeftShoulder) == SDL_CONTROLLER_BUTTON_LEFTSHOULDER);
static_assert(static_cast<int>(GamepadButton::DpadUp) == SDL_CONTROLLER_BUTTON_DPAD_UP);
static_assert(static_cast<int>(GamepadButton::DpadRight) == SDL_CONTROLLER_BUTTON_DPAD_RIGHT);

// Without a controller subsystem the game plays without gamepads. SDL reports the gamepads
// present as plugged in only when its subsystem first starts; when someone else started it
// already, they are found here.
Gamepads::Gamepads() : m_started(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) {
  if (!m_started) return;
  for (int index = 0; index < SDL_NumJoysticks(); ++index) {
    if (SDL_IsGameController(index)) Open(index);
  }
}

Gamepads::~Gamepads() {
  while (!m_open.empty()) Close(m_open.back());
  if (m_started) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

bool Gamepads::OpenOrClose(const SDL_Event& sdlEvent) {
  switch (sdlEvent.type) {
    case SDL_CONTROLLERDEVICEADDED: Open(sdlEvent.cdevice.which); return true;
    case SDL_CONTROLLERDEVICEREMOVED: Close(sdlEvent.cdevice.which); return true;
    default: return false;
  }
}

bool Gamepads::TranslateButton(const SDL_Event& sdlEvent, uint32_t now, NativeEvent& event) {
  if (sdlEvent.type != SDL_CONTROLLERBUTTONDOWN && sdlEvent.type != SDL_CONTROLLERBUTTONUP) return false;
  return std::ranges::find(m_open, sdlEvent.cbutton.which) != m_open.end() &&
         sdlEvent.cbutton.button <= static_cast<uint8_t>(GamepadButton::DpadRight) &&
         m_buttons.Translate(sdlEvent.cbutton.which, static_cast<GamepadButton>(sdlEvent.cbutton.button),
                             sdlEvent.cbutton.state == SDL_PRESSED, now, event);
}

void Gamepads::Open(int deviceIndex) {
  const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
  if (id < 0 || std::ranges::find(m_open, id) != m_open.end()) return;
  if (SDL_GameControllerOpen(deviceIndex) != nullptr) m_open.push_back(id);
}

void Gamepads::Close(SDL_JoystickID gamepad) {
  const auto found = std::ranges::find(m_open, gamepad);
  if (found == m_open.end()) return;
  m_open.erase(found);
  m_buttons.Forget(gamepad);
  if (SDL_GameController* controller = SDL_GameControllerFromInstanceID(gamepad)) SDL_GameControllerClose(controller);
}

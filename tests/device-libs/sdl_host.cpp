#include "sdl_host.h"

#include <stdexcept>
#include <string>

#include "stick_position.h"

SdlHost::SdlHost() {
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) throw std::runtime_error(std::string("SDL: ") + SDL_GetError());
}

SdlHost::~SdlHost() {
  Pump();
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void SdlHost::Pump() {
  SDL_PumpEvents();
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
}

void SdlHost::Push(SDL_Event event) { SDL_PushEvent(&event); }

uint32_t SdlHost::Running() { return SDL_WasInit(SDL_INIT_EVERYTHING); }

VirtualGamepad::VirtualGamepad() {
  if (SDL_InitSubSystem(SDL_INIT_JOYSTICK) != 0) throw std::runtime_error(std::string("SDL: ") + SDL_GetError());
  SDL_VirtualJoystickDesc description{};
  description.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
  description.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
  description.naxes = SDL_CONTROLLER_AXIS_MAX;
  description.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
  description.name = "Dropwheel test gamepad";
  const int index = SDL_JoystickAttachVirtualEx(&description);
  m_joystick = index >= 0 ? SDL_JoystickOpen(index) : nullptr;
  if (m_joystick == nullptr) throw std::runtime_error(std::string("SDL: ") + SDL_GetError());
}

VirtualGamepad::~VirtualGamepad() {
  PullOut();
  SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
}

void VirtualGamepad::Press(SDL_GameControllerButton button) {
  SDL_JoystickSetVirtualButton(m_joystick, button, SDL_PRESSED);
}

void VirtualGamepad::Release(SDL_GameControllerButton button) {
  SDL_JoystickSetVirtualButton(m_joystick, button, SDL_RELEASED);
}

void VirtualGamepad::Move(SDL_GameControllerAxis axis, int16_t value) {
  SDL_JoystickSetVirtualAxis(m_joystick, axis, value);
}

void VirtualGamepad::TurnRightStick(double degrees, double radius) {
  const StickPosition stick = StickAt(degrees, radius);
  Move(SDL_CONTROLLER_AXIS_RIGHTX, stick.x);
  Move(SDL_CONTROLLER_AXIS_RIGHTY, stick.y);
}

void VirtualGamepad::PullOut() {
  if (m_joystick == nullptr) return;
  const SDL_JoystickID id = SDL_JoystickInstanceID(m_joystick);
  for (int index = 0; index < SDL_NumJoysticks(); ++index) {
    if (SDL_JoystickGetDeviceInstanceID(index) == id) SDL_JoystickDetachVirtual(index);
  }
  SDL_JoystickClose(m_joystick);
  m_joystick = nullptr;
}

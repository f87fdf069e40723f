#pragma once

#include <SDL.h>

#include <memory>

#include "device-libs/common/game_controllers.h"
#include "device-libs/sensor/background_reader.h"
#include "device-libs/sensor/tilt.h"

// One opening of the sensor library: the gamepads, followed as they are plugged in and pulled out,
// and the device's own accelerometer, if it has one, read in the background.
class SensorSession {
 public:
  SensorSession();
  ~SensorSession();
  SensorSession(const SensorSession&) = delete;
  SensorSession& operator=(const SensorSession&) = delete;

  // The tilt from the best source present now.
  Tilt Read();

 private:
  static int SDLCALL Watch(void* session, SDL_Event* event);

  GameControllerSubsystem m_controllers;
  GamepadSet m_gamepads;
  std::unique_ptr<BackgroundReader> m_accelerometer;
};

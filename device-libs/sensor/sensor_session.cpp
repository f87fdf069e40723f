#include "device-libs/sensor/sensor_session.h"

#include <optional>

#include "device-libs/sensor/iio_accelerometer.h"
#include "device-libs/sensor/sysfs_files.h"

namespace {

// What a gamepad's accelerometer measures; nothing when it has none, or it has only just been
// switched on and has not reported yet.
std::optional<Vector3> GamepadAcceleration(SDL_GameController* gamepad) {
  if (!SDL_GameControllerHasSensor(gamepad, SDL_SENSOR_ACCEL)) return std::nullopt;
  if (!SDL_GameControllerIsSensorEnabled(gamepad, SDL_SENSOR_ACCEL)) {
    SDL_GameControllerSetSensorEnabled(gamepad, SDL_SENSOR_ACCEL, SDL_TRUE);
    return std::nullopt;
  }
  float data[3] = {};
  if (SDL_GameControllerGetSensorData(gamepad, SDL_SENSOR_ACCEL, data, 3) != 0) return std::nullopt;
  if (data[0] == 0.0f && data[1] == 0.0f && data[2] == 0.0f) return std::nullopt;
  return Vector3{data[0], data[1], data[2]};
}

}  // namespace

SensorSession::SensorSession() {
  if (const std::optional<std::filesystem::path> root = SysfsRoot()) {
    if (std::optional<IioAccelerometer> accelerometer = IioAccelerometer::Find(*root)) {
      m_accelerometer =
          std::make_unique<BackgroundReader>([device = std::move(*accelerometer)] { return device.ReadGravity(); });
    }
  }
  m_gamepads.Refresh();
  SDL_AddEventWatch(&SensorSession::Watch, this);
}

SensorSession::~SensorSession() { SDL_DelEventWatch(&SensorSession::Watch, this); }

int SDLCALL SensorSession::Watch(void* session, SDL_Event* event) {
  if (event->type == SDL_CONTROLLERDEVICEADDED) static_cast<SensorSession*>(session)->m_gamepads.Refresh();
  return 0;
}

Tilt SensorSession::Read() {
  std::optional<Vector3> motion;
  std::optional<int16_t> stickX;
  SDL_LockJoysticks();
  for (SDL_GameController* gamepad : m_gamepads.Attached()) {
    if (!motion) motion = GamepadAcceleration(gamepad);
    if (!stickX) stickX = SDL_GameControllerGetAxis(gamepad, SDL_CONTROLLER_AXIS_LEFTX);
  }
  SDL_UnlockJoysticks();
  // Not asked when a gamepad's motion wins, so that a sensor hub is not kept awake for nothing.
  const std::optional<Vector3> gravity = !motion && m_accelerometer ? m_accelerometer->Latest() : std::nullopt;
  return ChooseTilt(motion, gravity, stickX);
}

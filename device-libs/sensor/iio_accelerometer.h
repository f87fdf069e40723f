#pragma once

#include <array>
#include <cstddef>
#include <filesystem>
#include <optional>

#include "device-libs/sensor/vector3.h"

// Rows of the matrix that turns a reading of the sensor chip into the device's frame.
using MountMatrix = std::array<std::array<double, 3>, 3>;

// An accelerometer of the Linux industrial I/O subsystem, as tablets, convertibles and phones have
// one, read through its sysfs attributes: in_accel_{x,y,z}_raw, each turned into a value as
// (raw + offset) * scale with the axis's own in_accel_*_offset and in_accel_*_scale or the shared
// in_accel_offset and in_accel_scale, then turned into the device's frame by its mount matrix.
class IioAccelerometer {
 public:
  // The accelerometer under sysfsRoot/bus/iio/devices: the lowest-numbered device that reads, one
  // in a convertible's display before one in its base. Nothing when no device has both an x and
  // a y reading (z may be missing), or every one that has holds something odd: a scale that is
  // not a positive number, an offset or mount matrix that is not numbers, a reading that is not a
  // number or is longer than such a file can be.
  static std::optional<IioAccelerometer> Find(const std::filesystem::path& sysfsRoot);

  // Where gravity points in the device's frame (see TiltFromDeviceGravity); nothing when one of
  // the readings fails.
  std::optional<Vector3> ReadGravity() const;

  const std::filesystem::path& Folder() const { return m_folder; }

 private:
  struct Axis {
    bool present = false;  // an accelerometer may lack z
    double scale = 1.0;
    double offset = 0.0;
  };

  static std::optional<IioAccelerometer> Open(const std::filesystem::path& folder);
  std::optional<double> ReadAxis(std::size_t axis) const;

  std::filesystem::path m_folder;
  std::array<Axis, 3> m_axes{};
  MountMatrix m_mount{};
};

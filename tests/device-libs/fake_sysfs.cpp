/*
 * Builds a device tree of plain files in a scratch folder, so that code reading sysfs attributes
 * can be pointed at Root() instead.
 */
#include "fake_sysfs.h"

#include <fstream>

namespace fs = std::filesystem;

FakeSysfs::FakeSysfs() : m_folder(SCRATCH_PARENT) { fs::create_directories(m_folder.Path() / "bus/iio/devices"); }

fs::path FakeSysfs::DeviceFolder(unsigned number) const {
  return m_folder.Path() / "bus/iio/devices" / ("iio:device" + std::to_string(number));
}

fs::path FakeSysfs::AddDevice(unsigned number, const Attributes& attributes) {
  // The folder must exist before Write, because an ofstream creates files but not folders.
  fs::create_directories(DeviceFolder(number));
  for (const auto& [name, contents] : attributes) Write(number, name, contents);
  return DeviceFolder(number);
}

void FakeSysfs::Write(unsigned number, const std::string& name, const std::string& contents) const {
  // The temporary stream closes at the end of this statement, so the contents can be read straight
  // afterwards.
  std::ofstream(DeviceFolder(number) / name, std::ios::binary | std::ios::trunc) << contents;
}

Attributes Accelerometer(int x, int y, int z, const std::string& scale) {
  return {{"in_accel_x_raw", std::to_string(x) + "\n"},
          {"in_accel_y_raw", std::to_string(y) + "\n"},
          {"in_accel_z_raw", std::to_string(z) + "\n"},
          {"in_accel_scale", scale + "\n"}};
}

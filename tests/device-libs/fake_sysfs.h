#pragma once

#include <filesystem>
#include <map>
#include <string>

#include "tests/support/temp_folder.h"

// Attribute files of one device: file name to contents.
using Attributes = std::map<std::string, std::string>;

// A stand-in for /sys in a scratch folder, with IIO devices under bus/iio/devices.
class FakeSysfs {
 public:
  FakeSysfs();

  const std::filesystem::path& Root() const { return m_folder.Path(); }
  // The folder of iio:device<number>, made with these attribute files (more may be added later).
  std::filesystem::path AddDevice(unsigned number, const Attributes& attributes);
  // Writes one attribute file of a device, replacing what it held.
  void Write(unsigned number, const std::string& name, const std::string& contents) const;
  std::filesystem::path DeviceFolder(unsigned number) const;

 private:
  TempFolder m_folder;
};

// The attributes of a three-axis accelerometer whose raw readings are the given numbers, with a
// shared scale.
Attributes Accelerometer(int x, int y, int z, const std::string& scale = "0.009806650");

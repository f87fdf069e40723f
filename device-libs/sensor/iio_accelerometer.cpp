/*
 * Finds an accelerometer under sysfs and reads gravity from it in the device's own frame. Find
 * tries the numbered device folders in order, and Open loads scales, offsets and the mount matrix
 * once, accepting a folder only if a trial reading works. After that, each ReadGravity reads the
 * raw axis files afresh, scales them and turns them by the matrix.
 */
#include "device-libs/sensor/iio_accelerometer.h"

#include <algorithm>
#include <charconv>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "device-libs/sensor/sysfs_files.h"

namespace fs = std::filesystem;

namespace {

constexpr std::string_view DevicePrefix = "iio:device";
constexpr std::array<std::string_view, 3> AxisNames = {"x", "y", "z"};

// The number of a folder named iio:device<number>; nothing for any other name.
std::optional<unsigned> DeviceNumber(const std::string& name) {
  if (!name.starts_with(DevicePrefix) || name.size() == DevicePrefix.size()) return std::nullopt;
  unsigned number = 0;
  const char* digits = name.data() + DevicePrefix.size();
  const auto [end, error] = std::from_chars(digits, name.data() + name.size(), number);
  // from_chars stops at the first character that is not a digit, so the end check refuses a name
  // like iio:device3x.
  if (error != std::errc() || end != name.data() + name.size()) return std::nullopt;
  return number;
}

// An attribute that may be absent: absent gives fallback, present but odd gives nothing.
std::optional<double> OptionalNumber(const fs::path& file, double fallback) {
  std::error_code error;
  if (!fs::exists(file, error)) return fallback;
  const std::optional<std::string> text = ReadAttribute(file);
  // A file that exists but can't be read or parsed gives nothing rather than the fallback, which
  // makes Open refuse the device instead of working with a wrong scale.
  return text ? ParseNumber(*text) : std::nullopt;
}

// The first of the files that exists, if any.
fs::path FirstPresent(std::initializer_list<fs::path> files) {
  std::error_code error;
  for (const fs::path& file : files) {
    if (fs::exists(file, error)) return file;
  }
  return {};
}

// "x1, y1, z1; x2, y2, z2; x3, y3, z3", one row per line of the matrix.
std::optional<MountMatrix> ParseMatrix(std::string_view text) {
  MountMatrix matrix{};
  std::size_t row = 0;
  std::size_t column = 0;
  while (true) {
    const std::size_t end = text.find_first_of(",;");
    // Checked before the write below: a fourth value in a row arrives with column 3, and a
    // semicolon after the last row leads here with row 3.
    if (row >= 3 || column >= 3) return std::nullopt;
    const std::optional<double> value = ParseNumber(text.substr(0, end));
    if (!value) return std::nullopt;
    matrix[row][column] = *value;
    if (end == std::string_view::npos) break;
    if (text[end] == ',') {
      ++column;
    } else {
      // A row must be complete before the next begins: in "1, 0; 0, 1, 0" the semicolon comes at
      // column 1, so the text is refused.
      if (column != 2) return std::nullopt;
      ++row;
      column = 0;
    }
    text.remove_prefix(end + 1);
  }
  // The text may end only after the ninth value, at row 2 and column 2.
  if (row != 2 || column != 2) return std::nullopt;
  return matrix;
}

// A convertible with two accelerometers labels them; the one in the base does not turn with the
// screen.
bool InBase(const fs::path& folder) {
  for (const char* name : {"label", "location"}) {
    const std::optional<std::string> text = ReadAttribute(folder / name);
    if (text && text->find("base") != std::string::npos) return true;
  }
  return false;
}

}  // namespace

std::optional<IioAccelerometer> IioAccelerometer::Find(const fs::path& sysfsRoot) {
  std::vector<std::pair<unsigned, fs::path>> devices;
  std::error_code error;
  for (const fs::directory_entry& entry : fs::directory_iterator(sysfsRoot / "bus/iio/devices", error)) {
    if (const std::optional<unsigned> number = DeviceNumber(entry.path().filename().string())) {
      devices.emplace_back(*number, entry.path());
    }
  }
  // Directory order is unspecified. Sorting by number makes the choice repeatable and puts device
  // 2 before device 10, which sorting by name would not.
  std::ranges::sort(devices);
  std::optional<IioAccelerometer> inBase;
  for (const auto& [number, folder] : devices) {
    std::optional<IioAccelerometer> accelerometer = Open(folder);
    if (!accelerometer) continue;
    if (!InBase(folder)) return accelerometer;
    // Only the lowest-numbered base sensor is kept, and it is returned only when no usable sensor
    // outside the base turns up.
    if (!inBase) inBase = std::move(accelerometer);
  }
  return inBase;
}

std::optional<IioAccelerometer> IioAccelerometer::Open(const fs::path& folder) {
  IioAccelerometer accelerometer;
  accelerometer.m_folder = folder;
  // The shared values stand in for axes without files of their own; with neither file present, raw
  // values pass through unchanged (scale 1, offset 0).
  const std::optional<double> sharedScale = OptionalNumber(folder / "in_accel_scale", 1.0);
  const std::optional<double> sharedOffset = OptionalNumber(folder / "in_accel_offset", 0.0);
  if (!sharedScale || !sharedOffset) return std::nullopt;
  for (std::size_t index = 0; index < AxisNames.size(); ++index) {
    const std::string prefix = "in_accel_" + std::string(AxisNames[index]);
    Axis& axis = accelerometer.m_axes[index];
    std::error_code error;
    axis.present = fs::exists(folder / (prefix + "_raw"), error);
    const std::optional<double> scale = OptionalNumber(folder / (prefix + "_scale"), *sharedScale);
    const std::optional<double> offset = OptionalNumber(folder / (prefix + "_offset"), *sharedOffset);
    // Written as a negated comparison so that NaN is refused along with zero and negative scales.
    if (!scale || !(*scale > 0.0) || !offset) return std::nullopt;
    axis.scale = *scale;
    axis.offset = *offset;
  }
  // Only z may be missing; ReadAxis then gives 0 for it.
  if (!accelerometer.m_axes[0].present || !accelerometer.m_axes[1].present) return std::nullopt;

  accelerometer.m_mount = {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
  const fs::path mountFile = FirstPresent({folder / "in_accel_mount_matrix", folder / "mount_matrix"});
  if (!mountFile.empty()) {
    const std::optional<std::string> text = ReadAttribute(mountFile, 256);
    const std::optional<MountMatrix> mount = text ? ParseMatrix(*text) : std::nullopt;
    // A matrix that is present but unusable rules the device out, since falling back to the
    // identity could report tilt along the wrong axis.
    if (!mount) return std::nullopt;
    accelerometer.m_mount = *mount;
  }
  if (!accelerometer.ReadGravity()) return std::nullopt;
  return accelerometer;
}

std::optional<double> IioAccelerometer::ReadAxis(std::size_t index) const {
  const Axis& axis = m_axes[index];
  if (!axis.present) return 0.0;
  const std::optional<std::string> text =
      ReadAttribute(m_folder / ("in_accel_" + std::string(AxisNames[index]) + "_raw"));
  const std::optional<double> raw = text ? ParseNumber(*text) : std::nullopt;
  if (!raw) return std::nullopt;
  // The offset is in raw units, so it is added before scaling: raw 100, offset -20 and scale 0.5
  // give 40.
  return (*raw + axis.offset) * axis.scale;
}

std::optional<Vector3> IioAccelerometer::ReadGravity() const {
  std::array<double, 3> sensor{};
  for (std::size_t index = 0; index < sensor.size(); ++index) {
    const std::optional<double> value = ReadAxis(index);
    if (!value) return std::nullopt;
    sensor[index] = *value;
  }
  std::array<double, 3> device{};
  for (std::size_t row = 0; row < device.size(); ++row) {
    // Each matrix row makes one device axis: with the row 0, -1, 0 and a sensor reading of (1, 2,
    // 9), that axis becomes -2.
    for (std::size_t column = 0; column < sensor.size(); ++column) device[row] += m_mount[row][column] * sensor[column];
  }
  return Vector3{device[0], device[1], device[2]};
}

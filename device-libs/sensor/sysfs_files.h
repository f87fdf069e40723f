#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// Names the folder that stands in for /sys; only the tests set it.
inline constexpr const char* SysfsRootVariable = "DROPWHEEL_TEST_SYSFS_ROOT";

// The root of the sysfs tree: /sys, or the folder named by SysfsRootVariable. Nothing when that
// variable holds anything but an absolute path, so that a stray relative path can never make the
// library read files from wherever the program happens to run.
std::optional<std::filesystem::path> SysfsRoot();

// The contents of a small attribute file, read with one bounded read loop. Nothing when it is not
// a regular file (a FIFO or a device would block or never end), cannot be read, or holds more
// than limit bytes.
std::optional<std::string> ReadAttribute(const std::filesystem::path& file, std::size_t limit = 64);

// The whole of text, surrounding white space aside, as a finite number; nothing otherwise.
std::optional<double> ParseNumber(std::string_view text);

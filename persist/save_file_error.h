#pragma once

#include <system_error>
#include <type_traits>

// Refusals of the saved-game operations that the system has no error number for.
enum class SaveFileError {
  NotRegularFile = 1,  // a folder, a device, a pipe or a socket stands where the file should be
};

const std::error_category& SaveFileCategory();

inline std::error_code make_error_code(SaveFileError error) { return {static_cast<int>(error), SaveFileCategory()}; }

template <>
struct std::is_error_code_enum<SaveFileError> : std::true_type {};

#pragma once

#include <system_error>
#include <type_traits>

// Refusals of our file operations that the system has no error number for.
enum class FileError {
  NotRegularFile = 1,  // a folder, a device, a pipe or a socket stands where the file should be
  UntrustedFolder,     // not a real folder of the player's that only they may change (IsTrustedFolder)
  SymbolicLink,        // a symbolic link stands where a file is to be made
};

const std::error_category& FileErrorCategory();

// The error of the system call that has just failed (errno), as an error code.
std::error_code LastSystemError();

inline std::error_code make_error_code(FileError error) { return {static_cast<int>(error), FileErrorCategory()}; }

template <>
struct std::is_error_code_enum<FileError> : std::true_type {};

/*
 * Reads the /proc/self/exe link without throwing; a failed read yields an empty path.
 */
#include "files/executable_path.h"

#include <system_error>

std::filesystem::path ExecutablePath() {
  std::error_code error;
  std::filesystem::path path = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) path.clear();
  return path;
}

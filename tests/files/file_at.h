#pragma once

#include <filesystem>
#include <system_error>

#include "files/folder_handle.h"

// The file at a test's path, as the program reaches its own files: by its name in its folder held
// open, a link in its place not followed. The folder is not set when it cannot be opened.
inline FileInFolder FileAt(const std::filesystem::path& path) {
  std::error_code unopened;
  return {FolderHandle::Open(path.parent_path(), SystemFiles(), unopened), path.filename().native()};
}

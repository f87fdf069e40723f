#include "files/file_error.h"

#include <cerrno>
#include <string>

namespace {

class Category : public std::error_category {
 public:
  const char* name() const noexcept override { return "dropwheel file"; }
  std::string message(int error) const override {
    switch (static_cast<FileError>(error)) {
      case FileError::NotRegularFile: return "not a regular file";
      case FileError::UntrustedFolder: return "not a folder of yours that only you may change";
      case FileError::SymbolicLink: return "it is a symbolic link";
    }
    return "unknown error";
  }
};

}  // namespace

const std::error_category& FileErrorCategory() {
  // Never destroyed: an error may still be described on the way out of the process.
  static const Category& category = *new Category;
  return category;
}

std::error_code LastSystemError() { return {errno, std::generic_category()}; }

#include "persist/save_file_error.h"

#include <string>

namespace {

class Category : public std::error_category {
 public:
  const char* name() const noexcept override { return "dropwheel saved game"; }
  std::string message(int error) const override {
    switch (static_cast<SaveFileError>(error)) {
      case SaveFileError::NotRegularFile: return "not a regular file";
    }
    return "unknown error";
  }
};

}  // namespace

const std::error_category& SaveFileCategory() {
  // Never destroyed: an error may still be described on the way out of the process.
  static const Category& category = *new Category;
  return category;
}

#pragma once

#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

// A fresh folder of one test's own, removed with everything in it when the test ends: tests that
// CTest runs side by side never share one, and none is left behind. Header-only, so that any test
// program can use it without linking anything more.
class TempFolder {
 public:
  // Under parent, which is made first if missing; by default the system's temporary folder
  // ($TMPDIR, else /tmp). Throws when the folder cannot be made.
  explicit TempFolder(const std::filesystem::path& parent = std::filesystem::temp_directory_path()) {
    std::filesystem::create_directories(parent);
    std::string pattern = (parent / "dropwheel-test-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a folder under " + parent.string());
    m_path = pattern;
  }
  ~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& Path() const { return m_path; }
  std::filesystem::path operator/(const std::string& name) const { return m_path / name; }

  // Makes the subfolder (and any parents) and returns its path.
  std::filesystem::path Subfolder(std::string_view name) const {
    const std::filesystem::path folder = m_path / name;
    std::filesystem::create_directories(folder);
    return folder;
  }

  // The names of everything directly in the folder, sorted.
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(m_path)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
  }

 private:
  std::filesystem::path m_path;
};

#pragma once

#include <filesystem>
#include <string_view>

// A fresh folder under parent for one test, removed with everything in it at the end.
class ScratchFolder {
 public:
  explicit ScratchFolder(const std::filesystem::path& parent);
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::filesystem::path& Path() const { return m_path; }
  // Creates the subfolder (and any parents) and returns its path.
  std::filesystem::path Subfolder(std::string_view name) const;

 private:
  std::filesystem::path m_path;
};

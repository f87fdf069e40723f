#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "files/file_system.h"
#include "files/folder_handle.h"

// The player's settings, a small text file of "name=value" lines. Only the lines this program
// reads are ever changed: a line it does not know, or cannot make sense of, is kept as it stands
// and written back unchanged, so that nothing the player (or a later version) put there is lost.
class SettingsText {
 public:
  static SettingsText Parse(std::string_view text);
  std::string Text() const;

  // The value of the last well-formed line of that name (blanks around name and value ignored).
  std::optional<std::string> Value(std::string_view name) const;
  // Rewrites the first line of that name, whatever it held, and drops the others; or adds one.
  void Set(std::string_view name, std::string_view value);

 private:
  std::vector<std::string> m_lines;
};

// A larger file is not the program's: it is left alone, neither read nor replaced.
inline constexpr std::size_t MaxSettingsSize = 64 * 1024;

struct SettingsRead {
  SettingsText settings;
  // Why the file could not be read: it is then not rewritten either. A missing file is no error.
  std::error_code error;
};

SettingsRead ReadSettingsFile(const FileInFolder& file, FileSystem& files = SystemFiles());

// Replaces the file through the one safe writer: the old settings survive any failure.
std::error_code WriteSettingsFile(const FileInFolder& file, const SettingsText& settings,
                                  FileSystem& files = SystemFiles());

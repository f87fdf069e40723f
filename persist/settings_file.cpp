/*
 * Holds settings as the lines of their text, so that a change to one leaves comments, blank lines
 * and unknown names as they were. Reading splits the file into lines, Value and Set interpret
 * those lines on each call, and writing joins them again and replaces the file.
 */
#include "persist/settings_file.h"

#include <fcntl.h>

#include <cerrno>
#include <span>

#include "files/file_error.h"
#include "files/regular_file.h"
#include "files/replace_file.h"

namespace {

std::string_view Trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  const std::size_t last = text.find_last_not_of(" \t\r");
  return text.substr(first, last - first + 1);
}

// The name and value of a "name=value" line; nothing for a comment, a blank line or one without '='.
std::optional<std::pair<std::string_view, std::string_view>> NameAndValue(std::string_view line) {
  // Only the first '=' divides the line, so "a=b=c" is the name "a" with the value "b=c".
  const std::size_t equals = line.find('=');
  if (equals == std::string_view::npos) return std::nullopt;
  const std::string_view name = Trimmed(line.substr(0, equals));
  if (name.empty() || name.front() == '#') return std::nullopt;
  return std::pair{name, Trimmed(line.substr(equals + 1))};
}

}  // namespace

SettingsText SettingsText::Parse(std::string_view text) {
  SettingsText settings;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    // On a last line without a newline end is npos, and substr takes all that is left. A '\r'
    // stays in the line and is trimmed only when the line is interpreted.
    settings.m_lines.emplace_back(text.substr(0, end));
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
  }
  return settings;
}

std::string SettingsText::Text() const {
  std::string text;
  for (const std::string& line : m_lines) text += line + '\n';
  return text;
}

// The last line with the name wins, and "a=" gives an empty string, not nothing.
std::optional<std::string> SettingsText::Value(std::string_view name) const {
  std::optional<std::string> value;
  for (const std::string& line : m_lines) {
    const auto parts = NameAndValue(line);
    if (parts && parts->first == name) value = std::string(parts->second);
  }
  return value;
}

// The first line with the name takes the new value and later ones are removed, since Value would
// prefer them. Setting a to 4 in "a=1", "b=2", "a=3" leaves "a=4", "b=2". The name has to come
// without surrounding blanks, or it never matches.
void SettingsText::Set(std::string_view name, std::string_view value) {
  const std::string line = std::string(name) + "=" + std::string(value);
  bool written = false;
  std::erase_if(m_lines, [&](std::string& existing) {
    const auto parts = NameAndValue(existing);
    if (!parts || parts->first != name) return false;
    if (written) return true;
    existing = line;
    written = true;
    return false;
  });
  if (!written) m_lines.push_back(line);
}

SettingsRead ReadSettingsFile(const FileInFolder& file, FileSystem& files) {
  SettingsRead result;
  // One byte more than allowed tells a file that is too large from one that just fits.
  const SmallFileRead read = ReadSmallFile(file, MaxSettingsSize + 1, files);
  // A missing file gives empty settings without an error. After any other failure the settings are
  // empty too, so writing them back would lose what the file holds.
  if (read.error) {
    if (read.error != std::errc::no_such_file_or_directory) result.error = read.error;
    return result;
  }
  if (read.bytes.size() > MaxSettingsSize) {
    result.error = std::make_error_code(std::errc::file_too_large);
    return result;
  }
  result.settings =
      SettingsText::Parse(std::string_view(reinterpret_cast<const char*>(read.bytes.data()), read.bytes.size()));
  return result;
}

std::error_code WriteSettingsFile(const FileInFolder& file, const SettingsText& settings, FileSystem& files) {
  const std::string text = settings.Text();
  return ReplaceFile(file, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()), files);
}

#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

// Makes fontconfig see only the faces one of the project's own configurations lists
// (tests/support/fonts), so that text drawn in a test is the same on every machine whatever else
// is installed there. Fails with the missing file's name, and the package that brings it, when a
// listed face is not installed.
inline testing::AssertionResult UseTestFonts(const std::string& configuration) {
  const std::filesystem::path file = std::filesystem::path(DROPWHEEL_TEST_FONTS_DIR) / configuration;
  std::ifstream in(file);
  if (!in) return testing::AssertionFailure() << "cannot read the font configuration " << file;
  std::stringstream text;
  text << in.rdbuf();
  const std::string xml = text.str();
  const std::string open = "<glob>/";
  for (std::size_t at = xml.find(open); at != std::string::npos; at = xml.find(open, at + 1)) {
    const std::size_t start = at + open.size() - 1;
    const std::string face = xml.substr(start, xml.find("</glob>", start) - start);
    if (!std::filesystem::exists(face)) {
      return testing::AssertionFailure() << "the font " << face << " that " << configuration
                                         << " lists is not installed (Debian: fonts-dejavu-core and "
                                            "fonts-dejavu-extra, which scripts/setup installs)";
    }
  }
  setenv("FONTCONFIG_FILE", file.c_str(), 1);
  return testing::AssertionSuccess();
}

#pragma once

#include <optional>
#include <string>

struct FontFile {
  std::string path;
  int index = 0;  // the face within the file
};

// The installed face of the given family that fontconfig finds nearest to the weight (an OpenType
// weight, 400 regular, 700 bold); nothing when no face of that family is installed.
std::optional<FontFile> FindFontFile(const std::string& family, int openTypeWeight);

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

// fontconfig's best sans-serif face for the weight, whatever its family: the last resort that
// keeps text showing where none of the faces asked for is installed. Nothing only when no font at
// all is.
std::optional<FontFile> FindAnySansFile(int openTypeWeight);

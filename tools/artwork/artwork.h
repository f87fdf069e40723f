#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// Every picture the program ships, by the path it has under res/ (bitmaps/ and icons/), each with
// the routine that draws it and encodes it as a BMP file.
struct ArtworkFile {
  std::string path;
  std::function<std::vector<uint8_t>()> draw;
};

std::vector<ArtworkFile> ArtworkCatalogue();

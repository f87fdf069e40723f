#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// Every picture the program ships, by the path it has under res/ (bitmaps/ and icons/, BMP files;
// web/, the browser page's PNG icons), each with the routine that draws and encodes it.
struct ArtworkFile {
  std::string path;
  std::function<std::vector<uint8_t>()> draw;
};

std::vector<ArtworkFile> ArtworkCatalogue();

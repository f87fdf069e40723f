// dropwheel-artwork: draws every picture of the game and writes them under the given folder
// (bitmaps/ and icons/ as BMP files, web/ the page's PNG icons, as in res/). The same program always draws the same
// bytes. Exit status: 0 done, 1 a folder or file could not be written, 2 bad arguments.
#include <filesystem>
#include <iostream>
#include <string>
#include <system_error>

#include "files/replace_file.h"
#include "tools/artwork/artwork.h"

namespace {

constexpr const char* kUsage =
    "usage: dropwheel-artwork FOLDER\n"
    "Draws the game's bitmaps and icons into FOLDER/bitmaps, FOLDER/icons and FOLDER/web, replacing files there.\n";

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && (std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h")) {
    std::cout << kUsage;
    return 0;
  }
  if (argc != 2 || std::string(argv[1]).empty()) {
    std::cerr << "dropwheel-artwork: expected one output folder\n" << kUsage;
    return 2;
  }

  const std::filesystem::path folder = argv[1];
  for (const ArtworkFile& file : ArtworkCatalogue()) {
    const std::filesystem::path path = folder / file.path;
    std::error_code error;
    std::filesystem::create_directories(path.parent_path(), error);
    if (error) {
      std::cerr << "dropwheel-artwork: cannot create folder '" << path.parent_path().string()
                << "': " << error.message() << '\n';
      return 1;
    }
    if (const std::error_code failed = ReplaceFile(path, file.draw(), SystemFiles())) {
      std::cerr << "dropwheel-artwork: cannot write '" << path.string() << "': " << failed.message() << '\n';
      return 1;
    }
  }
  return 0;
}

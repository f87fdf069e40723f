// bmp-to-png: the build's converter from the BMP files that the artwork and the headless player
// write to the PNG files that desktops and software centres read.
// Exit status: 0 done, 1 a file could not be read, decoded or written, 2 bad arguments.
#include <cerrno>
#include <cstring>
#include <exception>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "files/replace_file.h"
#include "tools/bmp-to-png/bmp_reader.h"
#include "tools/bmp-to-png/png_writer.h"

namespace {

constexpr const char* kUsage =
    "usage: bmp-to-png INPUT.bmp OUTPUT.png\n"
    "Writes an uncompressed 24- or 32-bit BMP file as a PNG file, keeping its alpha channel.\n";

int Fail(const std::string& message) {
  std::cerr << "bmp-to-png: " << message << '\n';
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && (std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h")) {
    std::cout << kUsage;
    return 0;
  }
  if (argc != 3) {
    std::cerr << "bmp-to-png: expected an input and an output file\n" << kUsage;
    return 2;
  }
  const std::string input = argv[1];
  const std::string output = argv[2];

  std::ifstream file(input, std::ios::binary);
  if (!file) return Fail("cannot read '" + input + "': " + std::strerror(errno));
  const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  if (file.bad()) return Fail("cannot read '" + input + "'");

  std::string error;
  const std::optional<BmpImage> image = ReadBmp(bytes, error);
  if (!image) return Fail("'" + input + "': " + error);
  try {
    if (const std::error_code failed = ReplaceFile(output, EncodePng(*image), SystemFiles())) {
      return Fail("cannot write '" + output + "': " + failed.message());
    }
  } catch (const std::exception& failure) {
    return Fail("'" + input + "': " + failure.what());
  }
  return 0;
}

/*
 * Decodes a PNG held in memory to RGBA through libpng's simplified interface, which reads the
 * header in one call and the pixels in a second.
 */
#include "tests/tools/bmp-to-png/png_decoder.h"

#include <png.h>

std::optional<DecodedPng> DecodePng(std::span<const uint8_t> file, std::string& error) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, file.data(), file.size())) {
    error = image.message;
    return std::nullopt;
  }
  DecodedPng decoded;
  decoded.width = static_cast<int>(image.width);
  decoded.height = static_cast<int>(image.height);
  // Must come before the format is overwritten below, since until then it describes the file
  // itself.
  decoded.hasAlpha = (image.format & PNG_FORMAT_FLAG_ALPHA) != 0;
  image.format = PNG_FORMAT_RGBA;
  decoded.rgba.resize(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, decoded.rgba.data(), 0, nullptr)) {
    error = image.message;
    png_image_free(&image);
    return std::nullopt;
  }
  return decoded;
}

#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

// A PNG file as libpng reads it, so that the tests judge our files by an independent decoder.
struct DecodedPng {
  int width = 0;
  int height = 0;
  bool hasAlpha = false;
  std::vector<uint8_t> rgba;  // four bytes a pixel, top row first, whatever the file's format
};

// The image, or nothing with error set to libpng's complaint.
std::optional<DecodedPng> DecodePng(std::span<const uint8_t> file, std::string& error);

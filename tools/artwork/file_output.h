#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

// Writes bytes to a file through a temporary file beside it, renamed over the target once all is
// on disk, so an interrupted or failed run never leaves a half-written picture behind. Returns
// false with a message naming the file and the reason.
bool WriteFileReplacing(const std::filesystem::path& path, std::span<const uint8_t> bytes, std::string& error);

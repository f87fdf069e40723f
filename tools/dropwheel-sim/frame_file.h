#pragma once

#include <filesystem>
#include <system_error>

#include "render/dib_surface.h"

// Writes the frame as an uncompressed 24-bit bitmap file that replaces path whole, never leaving
// a partial file (ReplaceFile).
std::error_code WriteFrameFile(const std::filesystem::path& path, const CDibSurface& frame);

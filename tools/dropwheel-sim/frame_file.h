#pragma once

#include <string>

#include "render/dib_surface.h"

// Writes the frame as an uncompressed 24-bit bitmap file at path, through a temporary file beside
// it that is renamed over path once complete, so that a failed write leaves no partial file. On
// failure returns false with the reason in error.
bool WriteFrameFile(const std::string& path, const CDibSurface& frame, std::string& error);

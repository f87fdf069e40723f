#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "platform/gdi/dib_section.h"

// Reads the whole content of an uncompressed bitmap file (file header onwards): 4, 8, 16, 24 or
// 32 bits per pixel, BI_RGB or BI_BITFIELDS, rows bottom-up or top-down. A 4-bit picture keeps its
// indices and its own colour table; 16-bit pictures become 5-6-5; 8- and 32-bit pictures become
// 24-bit, which keeps every colour they can show. Anything else, and any file whose headers,
// tables or pixels do not fit its bytes, gives null.
std::unique_ptr<DibSection> DecodeBmp(std::span<const uint8_t> file);

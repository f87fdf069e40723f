/*
 * Walks an animated PNG chunk by chunk and builds the whole canvas as each frame leaves it. IHDR
 * sizes the canvas; each fcTL completes the frame before it and then sets the rectangle and timing
 * for the data that follows; IEND completes the last frame. A refused file returns nothing and
 * leaves the reason in error.
 */
#include "tests/tools/apng_decoder.h"

#include <zlib.h>

#include <cstring>

namespace {

// Each byte is widened before its shift, as a high bit moved into the top of a signed int would
// overflow.
uint32_t U32(const uint8_t* at) {
  return static_cast<uint32_t>(at[0]) << 24 | static_cast<uint32_t>(at[1]) << 16 | static_cast<uint32_t>(at[2]) << 8 |
         at[3];
}
uint16_t U16(const uint8_t* at) { return static_cast<uint16_t>(at[0] << 8 | at[1]); }

struct Control {
  uint32_t width, height, x, y;
  uint16_t delayNum, delayDen;
  uint8_t dispose, blend;
};

// The data must fill size exactly: uncompress fails when there is more, and the comparison catches
// less.
bool Inflate(const std::vector<uint8_t>& packed, std::size_t size, std::vector<uint8_t>& raw) {
  raw.assign(size, 0);
  uLongf got = size;
  return uncompress(raw.data(), &got, packed.data(), packed.size()) == Z_OK && got == size;
}

}  // namespace

// Frames of 4 and 6 ticks cover 0 to 3 and 4 to 9; tick 10 gives null, since repeats are not
// followed. The pointer leads into frames and lasts only as long as they stay unchanged.
const ApngPicture* DecodedApng::At(uint32_t tick) const {
  uint32_t start = 0;
  for (const ApngPicture& frame : frames) {
    if (tick < start + frame.ticks) return &frame;
    start += frame.ticks;
  }
  return nullptr;
}

std::optional<DecodedApng> DecodeApng(std::span<const uint8_t> file, std::string& error) {
  static constexpr uint8_t signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (file.size() < 8 || std::memcmp(file.data(), signature, 8) != 0) {
    error = "no PNG signature";
    return std::nullopt;
  }
  DecodedApng apng;
  std::vector<uint8_t> canvas;
  std::optional<Control> control;
  std::vector<uint8_t> packed;
  uint32_t expectedFrames = 0;
  // One count for fcTL and fdAT together, as the format numbers both in a single series.
  uint32_t sequence = 0;
  bool ended = false;

  // Draws the collected data of the frame under control onto the canvas.
  const auto finishFrame = [&]() -> bool {
    // Nothing is pending at the first fcTL.
    if (!control) return true;
    const Control c = *control;
    if (c.x + c.width > apng.width || c.y + c.height > apng.height || c.width == 0 || c.height == 0) {
      error = "frame outside the canvas";
      return false;
    }
    std::vector<uint8_t> raw;
    // Each row is a filter byte and three bytes a pixel, so 2 x 2 pixels need 2 * 7 = 14 bytes.
    if (!Inflate(packed, static_cast<std::size_t>(c.height) * (1 + 3 * c.width), raw)) {
      error = "frame data does not inflate to its size";
      return false;
    }
    for (uint32_t y = 0; y < c.height; ++y) {
      const uint8_t* row = &raw[y * (1 + 3 * c.width)];
      if (row[0] != 0) {
        error = "a row filter other than none";
        return false;
      }
      for (uint32_t x = 0; x < c.width; ++x) {
        uint8_t* pixel = &canvas[((c.y + y) * apng.width + c.x + x) * 4];
        std::memcpy(pixel, row + 1 + 3 * x, 3);
        pixel[3] = 255;
      }
    }
    if (c.delayDen != 40) {
      error = "a frame not timed in 40ths of a second";
      return false;
    }
    // Copied before the disposal below, which clears the rectangle only for the next frame.
    apng.frames.push_back({canvas, c.delayNum});
    if (c.dispose == 1) {
      for (uint32_t y = 0; y < c.height; ++y) {
        std::memset(&canvas[((c.y + y) * apng.width + c.x) * 4], 0, 4 * c.width);
      }
    }
    control.reset();
    packed.clear();
    return true;
  };

  std::size_t at = 8;
  bool sawIdat = false;
  // Twelve bytes of length, type and CRC surround the data, so an empty chunk still fits. A file
  // cut short leaves the loop without ended and is refused after it.
  while (at + 12 <= file.size() && !ended) {
    const uint32_t length = U32(&file[at]);
    if (at + 12 + length > file.size()) break;
    const std::string type(reinterpret_cast<const char*>(&file[at + 4]), 4);
    const uint8_t* data = &file[at + 8];
    // The CRC covers the type and the data but not the length field.
    const uint32_t crc = static_cast<uint32_t>(crc32(crc32(0, nullptr, 0), &file[at + 4], length + 4));
    if (crc != U32(&file[at + 8 + length])) {
      error = "bad CRC in " + type;
      return std::nullopt;
    }
    if (type == "IHDR") {
      apng.width = U32(data);
      apng.height = U32(data + 4);
      if (data[8] != 8 || data[9] != 2 || data[12] != 0) {
        error = "not 8-bit RGB without interlace";
        return std::nullopt;
      }
      canvas.assign(static_cast<std::size_t>(apng.width) * apng.height * 4, 0);
    } else if (type == "acTL") {
      expectedFrames = U32(data);
      apng.plays = U32(data + 4);
    } else if (type == "fcTL") {
      if (!finishFrame()) return std::nullopt;
      if (U32(data) != sequence++) {
        error = "frame control out of sequence";
        return std::nullopt;
      }
      control = Control{U32(data + 4),  U32(data + 8),  U32(data + 12), U32(data + 16),
                        U16(data + 20), U16(data + 22), data[24],       data[25]};
      if (control->blend != 0) {
        error = "a frame blended over the one before";
        return std::nullopt;
      }
    } else if (type == "IDAT") {
      sawIdat = true;
      // Without an fcTL before it, the still image is not part of the animation and its data is
      // skipped. Further IDAT chunks get the same answer, because no frame is finished between
      // them.
      apng.stillIsFirstFrame = control.has_value() && apng.frames.empty();
      if (apng.stillIsFirstFrame) packed.insert(packed.end(), data, data + length);
    } else if (type == "fdAT") {
      if (U32(data) != sequence++) {
        error = "frame data out of sequence";
        return std::nullopt;
      }
      // The first four bytes are the sequence number, not picture data.
      packed.insert(packed.end(), data + 4, data + length);
    } else if (type == "IEND") {
      if (!finishFrame()) return std::nullopt;
      ended = true;
    }
    at += 12 + length;
  }
  if (!ended || !sawIdat) {
    error = "no IEND or no IDAT";
    return std::nullopt;
  }
  if (apng.frames.size() != expectedFrames) {
    error = "acTL promises " + std::to_string(expectedFrames) + " frames, the file has " +
            std::to_string(apng.frames.size());
    return std::nullopt;
  }
  return apng;
}

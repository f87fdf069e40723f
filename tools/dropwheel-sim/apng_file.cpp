/*
 * Assembles an animated PNG from frames that are already compressed. The header and the animation
 * control come first, then the optional still, then a control chunk and a data chunk for each
 * frame. One sequence counter runs through both kinds of frame chunk, so they must be written in
 * file order. If still is empty, frames must not be, or the file would hold no IDAT.
 */
#include "tools/dropwheel-sim/apng_file.h"

#include "tools/png/png_chunks.h"

namespace {

constexpr uint8_t ColourTypeRgb = 2;
constexpr uint8_t DisposeNone = 0;
constexpr uint8_t DisposeBackground = 1;
constexpr uint8_t BlendSource = 0;
constexpr uint16_t TicksPerSecond = 40;

void PutFrameControl(std::vector<uint8_t>& file, uint32_t& sequence, const ApngFrame& frame) {
  std::vector<uint8_t> control;
  PutPngU32(control, sequence++);
  PutPngU32(control, frame.width);
  PutPngU32(control, frame.height);
  PutPngU32(control, frame.x);
  PutPngU32(control, frame.y);
  // The delay is a fraction in seconds: 10 ticks over 40 is a quarter of a second.
  PutPngU16(control, frame.ticks);
  PutPngU16(control, TicksPerSecond);
  control.push_back(frame.clearAfter ? DisposeBackground : DisposeNone);
  // Source blending replaces the pixels in the frame's area instead of compositing over them.
  control.push_back(BlendSource);
  PutPngChunk(file, "fcTL", control);
}

void PutFrameData(std::vector<uint8_t>& file, uint32_t& sequence, const std::vector<uint8_t>& packed) {
  std::vector<uint8_t> data;
  data.reserve(4 + packed.size());
  PutPngU32(data, sequence++);
  data.insert(data.end(), packed.begin(), packed.end());
  PutPngChunk(file, "fdAT", data);
}

}  // namespace

std::vector<uint8_t> EncodeApng(uint32_t width, uint32_t height, const std::vector<uint8_t>& still,
                                const std::vector<ApngFrame>& frames) {
  std::vector<uint8_t> file(std::begin(PngSignature), std::end(PngSignature));
  std::vector<uint8_t> header;
  PutPngU32(header, width);
  PutPngU32(header, height);
  header.insert(header.end(), {8, ColourTypeRgb, 0, 0, 0});
  PutPngChunk(file, "IHDR", header);

  std::vector<uint8_t> animation;
  // The still is not counted here.
  PutPngU32(animation, static_cast<uint32_t>(frames.size()));
  PutPngU32(animation, 1);  // played once, so that it ends on the game's last frame
  PutPngChunk(file, "acTL", animation);

  // A still before the first frame's control is no part of the animation.
  if (!still.empty()) PutPngChunk(file, "IDAT", still);
  uint32_t sequence = 0;
  for (std::size_t i = 0; i < frames.size(); ++i) {
    PutFrameControl(file, sequence, frames[i]);
    // IDAT carries no sequence number: without a still, two frames use 0 for the first control,
    // then 1 and 2; with one they use 0 to 3.
    if (i == 0 && still.empty()) {
      PutPngChunk(file, "IDAT", frames[i].packed);
    } else {
      PutFrameData(file, sequence, frames[i].packed);
    }
  }
  PutPngChunk(file, "IEND", {});
  return file;
}

/*
 * Finds artwork linked into the executable by id, and for icons also by size. Each file is known
 * by a pair of linker symbols, and two constant tables pair those with ids; one shared search
 * serves both. The spans returned point straight at the embedded bytes, with no copy made.
 */
#include "res/resources.h"

// Start and end symbols of each embedded file (res/artwork.S).
#define DROPWHEEL_EMBEDDED(name) extern "C" const uint8_t name##_start[], name##_end[];
// C linkage keeps the names unmangled, so they must match the assembly's symbols exactly. The end
// symbol marks the byte after the last.
DROPWHEEL_EMBEDDED(dropwheel_bitmap_132)
DROPWHEEL_EMBEDDED(dropwheel_bitmap_133)
DROPWHEEL_EMBEDDED(dropwheel_bitmap_141)
DROPWHEEL_EMBEDDED(dropwheel_bitmap_142)
DROPWHEEL_EMBEDDED(dropwheel_bitmap_150)
DROPWHEEL_EMBEDDED(dropwheel_bitmap_151)
DROPWHEEL_EMBEDDED(dropwheel_icon_128_16)
DROPWHEEL_EMBEDDED(dropwheel_icon_128_32)
DROPWHEEL_EMBEDDED(dropwheel_icon_128_48)
#undef DROPWHEEL_EMBEDDED

namespace {

struct EmbeddedFile {
  uint16_t id;
  int size;  // icons only: the edge in pixels
  const uint8_t* start;
  const uint8_t* end;
};

constexpr EmbeddedFile kBitmaps[] = {
    {132, 0, dropwheel_bitmap_132_start, dropwheel_bitmap_132_end},
    {133, 0, dropwheel_bitmap_133_start, dropwheel_bitmap_133_end},
    {141, 0, dropwheel_bitmap_141_start, dropwheel_bitmap_141_end},
    {142, 0, dropwheel_bitmap_142_start, dropwheel_bitmap_142_end},
    {150, 0, dropwheel_bitmap_150_start, dropwheel_bitmap_150_end},
    {151, 0, dropwheel_bitmap_151_start, dropwheel_bitmap_151_end},
};

constexpr EmbeddedFile kIcons[] = {
    {128, 16, dropwheel_icon_128_16_start, dropwheel_icon_128_16_end},
    {128, 32, dropwheel_icon_128_32_start, dropwheel_icon_128_32_end},
    {128, 48, dropwheel_icon_128_48_start, dropwheel_icon_128_48_end},
};

// The size must match exactly: icon 128 at 32 is found, at 24 the result is empty. Bitmaps store 0
// and are searched with 0.
template <size_t N>
std::span<const uint8_t> Find(const EmbeddedFile (&files)[N], uint16_t id, int size) {
  for (const EmbeddedFile& file : files) {
    if (file.id == id && file.size == size) return {file.start, file.end};
  }
  return {};
}

}  // namespace

std::span<const uint8_t> FindBitmapResource(uint16_t id) { return Find(kBitmaps, id, 0); }

std::span<const uint8_t> FindIconResource(uint16_t id, int size) { return Find(kIcons, id, size); }

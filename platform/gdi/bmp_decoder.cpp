/*
 * Turns the bytes of a bitmap file into a DibSection. ReadHeader first checks the headers, the
 * colour table or masks and the pixel range against the file's size, because the row decoding that
 * follows indexes the bytes without checks. DecodeBmp then picks a depth, creates the bitmap and
 * passes each file row to a RowDecoder, which writes values in the bitmap's own format. Prepare
 * has to succeed before Decode, since it builds the channels used for 16 and 32 bits.
 */
#include "platform/gdi/bmp_decoder.h"

#include <array>
#include <bit>
#include <optional>

#include "platform/gdi/colour_conversion.h"

namespace {

constexpr std::size_t FileHeaderSize = 14;
constexpr std::size_t InfoHeaderSize = 40;
constexpr uint32_t BiRgb = 0;
constexpr uint32_t BiBitfields = 3;

// Little-endian, whatever the host's byte order; the caller makes sure that at + 3 is inside the
// span.
uint32_t Read32(std::span<const uint8_t> bytes, std::size_t at) {
  return uint32_t{bytes[at]} | uint32_t{bytes[at + 1]} << 8 | uint32_t{bytes[at + 2]} << 16 |
         uint32_t{bytes[at + 3]} << 24;
}
uint16_t Read16(std::span<const uint8_t> bytes, std::size_t at) {
  return static_cast<uint16_t>(bytes[at] | bytes[at + 1] << 8);
}

// One colour channel of a bit-field pixel, scaled to 0..255.
class Channel {
 public:
  // Splits a mask into a shift and a maximum: 0x07E0 gives shift 5 and maximum 63.
  static std::optional<Channel> FromMask(uint32_t mask) {
    Channel channel;
    if (mask == 0) return channel;  // the channel is absent and reads as 0
    channel.m_shift = std::countr_zero(mask);
    const uint32_t bits = mask >> channel.m_shift;
    // A run of ones plus 1 shares no bit with itself; mask 0x0500 leaves binary 101, and 5 & 6 is
    // 4, so it is refused.
    if ((bits & (bits + 1)) != 0) return std::nullopt;  // the mask's bits must be contiguous
    channel.m_max = bits;
    return channel;
  }
  uint8_t Of(uint32_t pixel) const {
    if (m_max == 0) return 0;
    const uint64_t value = (pixel >> m_shift) & m_max;
    // Adding half the maximum rounds to nearest: 16 of 31 gives (4080 + 15) / 31 = 132. The
    // product is 64-bit because a wide mask times 255 overflows 32 bits.
    return static_cast<uint8_t>((value * 255 + m_max / 2) / m_max);
  }

 private:
  int m_shift = 0;
  uint32_t m_max = 0;
};

// Filled by ReadHeader. The masks are set only for 16 and 32 bits and the table only for 4 and 8;
// otherwise they stay zero.
struct BmpHeader {
  int32_t width = 0;
  int32_t height = 0;  // rows, whatever the order
  bool topDown = false;
  unsigned bitCount = 0;
  std::size_t pixelOffset = 0;
  std::size_t stride = 0;
  std::array<uint32_t, 3> masks{};  // red, green, blue
  std::array<RGBQUAD, 256> table{};
};

bool ReadMasks(std::span<const uint8_t> file, uint32_t headerSize, uint32_t compression, BmpHeader& header) {
  if (compression == BiRgb) {
    // Without masks in the file, 16-bit pixels are 5-5-5 and the top byte of 32-bit pixels is
    // ignored.
    header.masks = header.bitCount == 16 ? std::array<uint32_t, 3>{0x7C00, 0x03E0, 0x001F}
                                         : std::array<uint32_t, 3>{0xFF0000, 0x00FF00, 0x0000FF};
    return true;
  }
  // Bit fields follow a 40-byte header, or sit in the later fields of a larger one.
  const std::size_t at = FileHeaderSize + InfoHeaderSize;
  // The masks start at byte 54 in both layouts; a header of 41 to 51 bytes would end in the middle
  // of them.
  if (at + 12 > file.size() || (headerSize > InfoHeaderSize && headerSize < InfoHeaderSize + 12)) return false;
  header.masks = {Read32(file, at), Read32(file, at + 4), Read32(file, at + 8)};
  const uint32_t usable = header.bitCount == 16 ? 0xFFFFu : 0xFFFFFFFFu;
  for (uint32_t mask : header.masks)
    if ((mask & ~usable) != 0) return false;
  return true;
}

bool ReadColorTable(std::span<const uint8_t> file, uint32_t headerSize, uint32_t colorsUsed, BmpHeader& header) {
  const uint32_t capacity = 1u << header.bitCount;
  // Zero means a full table, 16 or 256 entries. After a shorter one the remaining entries stay
  // black, so a pixel index beyond count still reads a defined colour.
  const uint32_t count = colorsUsed == 0 ? capacity : colorsUsed;
  if (count > capacity) return false;
  const std::size_t at = FileHeaderSize + headerSize;
  if (at + std::size_t{count} * 4 > file.size()) return false;
  for (uint32_t index = 0; index < count; ++index) {
    const std::size_t entry = at + std::size_t{index} * 4;
    header.table[index] = RGBQUAD{file[entry], file[entry + 1], file[entry + 2], 0};
  }
  return true;
}

std::optional<BmpHeader> ReadHeader(std::span<const uint8_t> file) {
  if (file.size() < FileHeaderSize + InfoHeaderSize || file[0] != 'B' || file[1] != 'M') return std::nullopt;
  BmpHeader header;
  header.pixelOffset = Read32(file, 10);
  const uint32_t headerSize = Read32(file, 14);
  if (headerSize < InfoHeaderSize || FileHeaderSize + headerSize > file.size()) return std::nullopt;

  const auto width = static_cast<int32_t>(Read32(file, 18));
  const auto height = static_cast<int32_t>(Read32(file, 22));
  const uint16_t planes = Read16(file, 26);
  header.bitCount = Read16(file, 28);
  const uint32_t compression = Read32(file, 30);
  const uint32_t colorsUsed = Read32(file, 46);
  // INT32_MIN is refused because the negation below has no int32_t result for it.
  if (width <= 0 || height == 0 || height == INT32_MIN || planes != 1) return std::nullopt;
  header.width = width;
  header.topDown = height < 0;
  header.height = height < 0 ? -height : height;

  switch (header.bitCount) {
    case 4:
    case 8:
      if (compression != BiRgb || !ReadColorTable(file, headerSize, colorsUsed, header)) return std::nullopt;
      break;
    case 24:
      if (compression != BiRgb) return std::nullopt;
      break;
    case 16:
    case 32:
      if ((compression != BiRgb && compression != BiBitfields) || !ReadMasks(file, headerSize, compression, header)) {
        return std::nullopt;
      }
      break;
    default: return std::nullopt;
  }

  // Rows are padded to four bytes: 5 pixels of 24 bits give (120 + 31) / 32 * 4 = 16 bytes for 15
  // of data. The product is 64-bit so that a large width does not overflow.
  header.stride = static_cast<std::size_t>((int64_t{width} * header.bitCount + 31) / 32 * 4);
  const uint64_t end = uint64_t{header.pixelOffset} + uint64_t{header.stride} * static_cast<uint64_t>(header.height);
  if (header.pixelOffset < FileHeaderSize + headerSize || end > file.size()) return std::nullopt;
  return header;
}

// Copies one row of the file into row y of the bitmap, converting where the depths differ.
class RowDecoder {
 public:
  RowDecoder(const BmpHeader& header, DibSection& dib) : m_header(header), m_dib(dib) {}

  // For 4, 8 and 24 bits the masks are zero, so the channels are absent and this succeeds; only a
  // mask with gaps fails.
  bool Prepare() {
    for (std::size_t index = 0; index < 3; ++index) {
      const std::optional<Channel> channel = Channel::FromMask(m_header.masks[index]);
      if (!channel) return false;
      m_channels[index] = *channel;
    }
    return true;
  }

  void Decode(const uint8_t* source, int32_t y) {
    for (int32_t x = 0; x < m_header.width; ++x) m_dib.SetValue(x, y, ValueAt(source, x));
  }

 private:
  uint32_t ValueAt(const uint8_t* source, int32_t x) const {
    switch (m_header.bitCount) {
      // The high half of a byte is the left pixel: 0xA3 gives 10 at even x and 3 at odd x. The
      // index needs no conversion, as the bitmap is created with the file's own table.
      case 4: return (x & 1) != 0 ? source[x / 2] & 0x0Fu : static_cast<uint32_t>(source[x / 2] >> 4);
      case 8: return m_dib.ValueOf(ColourOfEntry(m_header.table[source[x]]));
      case 24: {
        const uint8_t* pixel = source + 3 * x;
        return uint32_t{pixel[0]} | uint32_t{pixel[1]} << 8 | uint32_t{pixel[2]} << 16;
      }
      case 16: return m_dib.ValueOf(ColourOfFields(uint32_t{source[2 * x]} | uint32_t{source[2 * x + 1]} << 8));
      // Only 32 bits gets here, since ReadHeader refuses other depths.
      default: {
        const uint8_t* pixel = source + 4 * x;
        return m_dib.ValueOf(ColourOfFields(uint32_t{pixel[0]} | uint32_t{pixel[1]} << 8 | uint32_t{pixel[2]} << 16 |
                                            uint32_t{pixel[3]} << 24));
      }
    }
  }
  COLORREF ColourOfFields(uint32_t pixel) const {
    return RGB(m_channels[0].Of(pixel), m_channels[1].Of(pixel), m_channels[2].Of(pixel));
  }

  // Header and bitmap are borrowed and have to outlive the decoder.
  const BmpHeader& m_header;
  DibSection& m_dib;
  std::array<Channel, 3> m_channels{};
};

// The 8- and 32-bit depths fall to the default, 24.
unsigned DepthFor(unsigned bitCount) {
  switch (bitCount) {
    case 4: return 4;
    case 16: return 16;
    default: return 24;
  }
}

}  // namespace

std::unique_ptr<DibSection> DecodeBmp(std::span<const uint8_t> file) {
  const std::optional<BmpHeader> header = ReadHeader(file);
  if (!header) return nullptr;
  std::unique_ptr<DibSection> dib = DibSection::Create(header->width, header->height, DepthFor(header->bitCount),
                                                       header->bitCount == 4 ? header->table.data() : nullptr);
  if (!dib) return nullptr;
  RowDecoder rows(*header, *dib);
  if (!rows.Prepare()) return nullptr;
  for (int32_t fileRow = 0; fileRow < header->height; ++fileRow) {
    const uint8_t* source = file.data() + header->pixelOffset + static_cast<std::size_t>(fileRow) * header->stride;
    // Bottom-up files begin with the lowest row: with 10 rows, file row 0 goes to y = 9.
    rows.Decode(source, header->topDown ? fileRow : header->height - 1 - fileRow);
  }
  return dib;
}

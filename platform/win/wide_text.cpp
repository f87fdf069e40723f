#include "platform/win/wide_text.h"

#include <cstdint>

namespace {

constexpr char32_t EscapeBase = 0xDC00;  // escaped byte b is EscapeBase + b, b in 0x80..0xFF

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

struct Decoded {
  std::size_t length;
  char32_t value;
};

// The lead byte of a sequence of each length (lead & mask == bits), and the smallest value that
// needs that length.
struct Lead {
  std::size_t length;
  unsigned char mask;
  unsigned char bits;
  char32_t smallest;
};

constexpr Lead Leads[] = {{2, 0xE0, 0xC0, 0x80}, {3, 0xF0, 0xE0, 0x800}, {4, 0xF8, 0xF0, 0x10000}};

// The length of the valid UTF-8 sequence at the start of text and its value; length 0 when the
// first byte does not begin one (a stray continuation, an overlong form, a surrogate, a value
// above U+10FFFF or a sequence cut short).
Decoded DecodeOne(std::string_view text) {
  const auto lead = static_cast<unsigned char>(text[0]);
  if (lead < 0x80) return {1, lead};
  for (const Lead& form : Leads) {
    if ((lead & form.mask) != form.bits) continue;
    if (text.size() < form.length) return {0, 0};
    char32_t value = lead & static_cast<unsigned char>(~form.mask);
    for (std::size_t i = 1; i < form.length; ++i) {
      const auto byte = static_cast<unsigned char>(text[i]);
      if (!IsContinuation(byte)) return {0, 0};
      value = (value << 6) | (byte & 0x3Fu);
    }
    const bool surrogate = value >= 0xD800 && value <= 0xDFFF;
    if (value < form.smallest || surrogate || value > 0x10FFFF) return {0, 0};
    return {form.length, value};
  }
  return {0, 0};
}

void AppendUtf8(std::string& out, char32_t value) {
  if (value < 0x80) {
    out += static_cast<char>(value);
  } else if (value < 0x800) {
    out += static_cast<char>(0xC0 | (value >> 6));
    out += static_cast<char>(0x80 | (value & 0x3F));
  } else if (value < 0x10000) {
    out += static_cast<char>(0xE0 | (value >> 12));
    out += static_cast<char>(0x80 | ((value >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (value & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (value >> 18));
    out += static_cast<char>(0x80 | ((value >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((value >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (value & 0x3F));
  }
}

}  // namespace

std::wstring Utf8ToWide(std::string_view utf8) {
  std::wstring wide;
  wide.reserve(utf8.size());
  while (!utf8.empty()) {
    const Decoded decoded = DecodeOne(utf8);
    if (decoded.length == 0) {
      wide += static_cast<wchar_t>(EscapeBase + static_cast<unsigned char>(utf8[0]));
      utf8.remove_prefix(1);
    } else {
      wide += static_cast<wchar_t>(decoded.value);
      utf8.remove_prefix(decoded.length);
    }
  }
  return wide;
}

std::optional<std::string> WideToUtf8(std::wstring_view wide) {
  std::string utf8;
  utf8.reserve(wide.size());
  for (const wchar_t character : wide) {
    const auto value = static_cast<char32_t>(character);
    if (value >= EscapeBase + 0x80 && value <= EscapeBase + 0xFF) {
      utf8 += static_cast<char>(value - EscapeBase);
    } else if ((value >= 0xD800 && value <= 0xDFFF) || value > 0x10FFFF) {
      return std::nullopt;
    } else {
      AppendUtf8(utf8, value);
    }
  }
  return utf8;
}

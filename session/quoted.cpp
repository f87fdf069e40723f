#include "session/quoted.h"

#include <algorithm>
#include <cstdint>

namespace {

// The length of the printable UTF-8 character that starts at text[at], or 0 when none does: a
// control character (C0, DEL or C1, which terminals may act on) or a byte that starts no
// character.
std::size_t CharacterLength(std::string_view text, std::size_t at) {
  const auto lead = static_cast<uint8_t>(text[at]);
  if (lead < 0x20 || lead == 0x7F) return 0;
  const std::size_t length = lead < 0x80             ? 1
                             : (lead & 0xE0) == 0xC0 ? 2
                             : (lead & 0xF0) == 0xE0 ? 3
                             : (lead & 0xF8) == 0xF0 ? 4
                                                     : 0;
  if (length == 0 || lead == 0xC0 || lead == 0xC1 || lead > 0xF4 || at + length > text.size()) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    if ((static_cast<uint8_t>(text[at + i]) & 0xC0) != 0x80) return 0;
  }
  if (lead == 0xC2 && static_cast<uint8_t>(text[at + 1]) < 0xA0) return 0;  // U+0080 to U+009F
  return length;
}

void AppendByteCode(std::string& out, uint8_t byte) {
  static constexpr char Digits[] = "0123456789abcdef";
  out += "\\x";
  out += Digits[byte >> 4];
  out += Digits[byte & 0xF];
}

}  // namespace

std::string Quoted(std::string_view word) {
  std::string out = "'";
  std::size_t at = 0;
  while (at < word.size()) {
    const std::size_t length = CharacterLength(word, at);
    if (at + std::max<std::size_t>(length, 1) > MaxQuotedBytes) break;
    if (length == 0) {
      AppendByteCode(out, static_cast<uint8_t>(word[at]));
      ++at;
    } else {
      out.append(word.substr(at, length));
      at += length;
    }
  }
  out += '\'';
  if (at < word.size()) out += "... (" + std::to_string(word.size()) + " bytes)";
  return out;
}

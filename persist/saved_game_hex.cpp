/*
 * Writes a saved game's bytes as hexadecimal and reads such text back through DecodeSavedGame, so
 * that text meets the same checks as any other record.
 */
#include "persist/saved_game_hex.h"

namespace {

constexpr char Digits[] = "0123456789abcdef";

int DigitValue(char digit) {
  if (digit >= '0' && digit <= '9') return digit - '0';
  if (digit >= 'a' && digit <= 'f') return digit - 'a' + 10;
  if (digit >= 'A' && digit <= 'F') return digit - 'A' + 10;
  return -1;
}

}  // namespace

std::string SavedGameHex(const SavedGameBytes& bytes) {
  std::string text;
  text.reserve(2 * bytes.size());
  for (const uint8_t byte : bytes) {
    text.push_back(Digits[byte >> 4]);
    text.push_back(Digits[byte & 0x0F]);
  }
  return text;
}

std::optional<SavedGame> ParseSavedGameHex(std::string_view text, std::string& error) {
  // The exact length keeps 2 * i + 1 inside the text below; a trailing newline, making 441
  // characters, is refused.
  if (text.size() != 2 * SavedGameSize) {
    error = "expected " + std::to_string(2 * SavedGameSize) + " hexadecimal digits, got " +
            std::to_string(text.size()) + " characters";
    return std::nullopt;
  }
  SavedGameBytes bytes{};
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const int high = DigitValue(text[2 * i]);
    const int low = DigitValue(text[2 * i + 1]);
    // A -1 has to be caught before the shift joins the digits; 'a' and '3' then give 10 << 4 | 3 =
    // 163.
    if (high < 0 || low < 0) {
      error = "a character that is not a hexadecimal digit at byte " + std::to_string(i);
      return std::nullopt;
    }
    bytes[i] = static_cast<uint8_t>(high << 4 | low);
  }
  const DecodedSavedGame decoded = DecodeSavedGame(bytes);
  if (!decoded.game) {
    // The offset counts bytes, not digits: a bad level at byte 8 is the digit pair starting at
    // index 16.
    error = std::string("a game the program would not resume: bad ") + SavedGameFaultName(decoded.fault) + " at byte " +
            std::to_string(decoded.offset);
  }
  return decoded.game;
}

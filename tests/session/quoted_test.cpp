#include "session/quoted.h"

#include <gtest/gtest.h>

namespace {

TEST(Quoted, ShowsTheStartOfAWordAsPlainTextOnOneLine) {
  const std::string a80(MaxQuotedBytes, 'a');
  const struct {
    std::string word;
    std::string shown;
  } cases[] = {
      {"game.dat", "'game.dat'"},
      {"", "''"},
      {"my game.dat", "'my game.dat'"},
      {"caf\xC3\xA9", "'caf\xC3\xA9'"},
      // Terminal controls, C0, DEL and C1 (as UTF-8), and bytes that start no character.
      {"a\x1B[31mb", "'a\\x1b[31mb'"},
      {"line\nbreak\r", "'line\\x0abreak\\x0d'"},
      {"\x7F", "'\\x7f'"},
      {"\xC2\x9B"
       "2J",
       "'\\xc2\\x9b2J'"},
      {"\xFF\xC3", "'\\xff\\xc3'"},
      // Long words: the start, never half a character, and the whole length.
      {a80, "'" + a80 + "'"},
      {a80 + "b", "'" + a80 + "'... (" + std::to_string(MaxQuotedBytes + 1) + " bytes)"},
      {a80.substr(1) + "\xC3\xA9", "'" + a80.substr(1) + "'... (" + std::to_string(MaxQuotedBytes + 1) + " bytes)"},
      {std::string(10 << 20, 'z'), "'" + std::string(MaxQuotedBytes, 'z') + "'... (10485760 bytes)"},
  };
  for (const auto& word : cases) EXPECT_EQ(Quoted(word.word), word.shown) << word.shown;
}

}  // namespace

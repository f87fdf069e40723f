#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The longest start of a word that a message quotes.
inline constexpr std::size_t MaxQuotedBytes = 160;

// A word from the command line or a script, in single quotes, as a message shows it: at most its
// first MaxQuotedBytes bytes (never half a UTF-8 character), then "..." and its whole length;
// control characters and bytes that are not UTF-8 as \xNN, so that a message is always one short
// line of plain text, whatever it quotes.
std::string Quoted(std::string_view word);

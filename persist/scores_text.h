#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "persist/best_scores.h"

// The best-scores file is text: a version line, then one line per game, best first:
//   dropwheel scores 1
//   12400 7 2026-12-16T17:14:05
// the score, the level reached and the local date and time the game ended.
inline constexpr std::string_view ScoresVersionLine = "dropwheel scores 1";

std::string EncodeScores(const BestScores& scores);

struct DecodedScores {
  BestScores scores;
  bool foreign = false;          // the text does not start with the version line: not ours to read
  std::size_t damagedLines = 0;  // lines that were no game and were left out
};

// Reads the text defensively: each line that is not exactly a game (in its ranges, on a real
// date) is left out and counted, and the games that are good are entered in the order they
// stand. Empty text is an empty table.
DecodedScores DecodeScores(std::string_view text);

/*
 * Formats the best scores through fixed stack buffers, where snprintf cuts off what does not fit
 * instead of overrunning.
 */
#include "shell/score_texts.h"

#include <array>
#include <cstdio>

std::string EndedText(const LocalTime& ended) {
  std::array<char, 48> text{};
  std::snprintf(text.data(), text.size(), "%04d-%02d-%02d %02d:%02d", ended.year, ended.month, ended.day, ended.hour,
                ended.minute);
  return text.data();
}

std::string ScoresTableText(const BestScores& scores) {
  if (scores.Entries().empty()) return std::string(NoScoresText) + '\n';
  std::string table = "Rank   Score  Level  Date\n";
  std::size_t rank = 1;
  for (const ScoreEntry& game : scores.Entries()) {
    std::array<char, 96> line{};
    // The widths follow the heading's columns: rank 1 becomes "   1" under "Rank", score 1200
    // becomes "  1200" under " Score".
    std::snprintf(line.data(), line.size(), "%4zu  %6d  %5d  %s\n", rank++, game.score, game.level,
                  EndedText(game.ended).c_str());
    table += line.data();
  }
  return table;
}

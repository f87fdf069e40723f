/*
 * Keeps the table sorted by falling score, inserting each ranking game at its place and trimming
 * the end.
 */
#include "persist/best_scores.h"

#include <algorithm>

std::optional<std::size_t> BestScores::Enter(const ScoreEntry& game) {
  if (game.score <= 0) return std::nullopt;
  // Strictly less, so equal scores are passed over: 50 entering 90, 50, 20 gets index 2.
  const auto place = std::find_if(m_entries.begin(), m_entries.end(),
                                  [&game](const ScoreEntry& kept) { return kept.score < game.score; });
  // Taken before the insert, which can invalidate place.
  const auto index = static_cast<std::size_t>(place - m_entries.begin());
  if (index >= BestScoresKept) return std::nullopt;
  m_entries.insert(place, game);
  if (m_entries.size() > BestScoresKept) m_entries.resize(BestScoresKept);
  return index;
}

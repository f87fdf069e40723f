#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

// A moment as the player's own clock showed it: the local date and time, to the second.
struct LocalTime {
  int32_t year = 0;
  int32_t month = 0;  // 1..12
  int32_t day = 0;    // 1..31
  int32_t hour = 0;
  int32_t minute = 0;
  int32_t second = 0;

  friend bool operator==(const LocalTime&, const LocalTime&) = default;
};

// One finished game as the table keeps it.
struct ScoreEntry {
  int32_t score = 0;
  int32_t level = 1;  // the level the game had reached when it ended
  LocalTime ended;

  friend bool operator==(const ScoreEntry&, const ScoreEntry&) = default;
};

inline constexpr std::size_t BestScoresKept = 10;

// The ten best finished games, best first. Plain bookkeeping: where a game's score puts it.
class BestScores {
 public:
  // Puts a finished game in its place, after every game of the same or a higher score: of equal
  // scores the one entered first, the older, stays ahead. The eleventh falls out. Returns the
  // game's place from 0, or nothing when it does not rank: a score of 0, or one not above the
  // tenth of a full table.
  std::optional<std::size_t> Enter(const ScoreEntry& game);

  std::span<const ScoreEntry> Entries() const { return m_entries; }

 private:
  std::vector<ScoreEntry> m_entries;
};

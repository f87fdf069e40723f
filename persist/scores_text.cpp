/*
 * Converts the best-scores table to text and back. Decoding compares the version line first and
 * gives up on the whole text if it differs; after that each line stands alone, and one that fails
 * to parse is counted and skipped. The parsers check the form first and the ranges after, so a
 * line becomes an entry only when all its parts hold.
 */
#include "persist/scores_text.h"

#include <array>
#include <cstdio>
#include <optional>

#include "game/game_fields.h"

namespace {

// 2028 and 2000 are leap years; 1900 is not, as 400 does not divide it.
bool IsLeapYear(int32_t year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// The month indexes the table, so it must already be known to lie in 1 to 12.
int32_t DaysIn(int32_t year, int32_t month) {
  static constexpr std::array<int32_t, 12> Days{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsLeapYear(year) ? 29 : Days[static_cast<std::size_t>(month - 1)];
}

// A number of exactly `digits` decimal digits (any count from 1 to 6 when digits is 0), and
// nothing else: no sign, no space.
std::optional<int32_t> Number(std::string_view text, std::size_t digits = 0) {
  // The cap of six digits keeps the value at 999999 or less, so the sum below cannot overflow.
  // Leading zeros pass: "007" reads as 7.
  if (text.empty() || (digits != 0 && text.size() != digits) || (digits == 0 && text.size() > 6)) return std::nullopt;
  int32_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

// "YYYY-MM-DDTHH:MM:SS", a moment that exists on the calendar (a leap second allowed).
std::optional<LocalTime> ParseTime(std::string_view text) {
  // The length is tested first, which keeps every index and substring below inside the text.
  if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' || text[16] != ':') {
    return std::nullopt;
  }
  const auto year = Number(text.substr(0, 4), 4);
  const auto month = Number(text.substr(5, 2), 2);
  const auto day = Number(text.substr(8, 2), 2);
  const auto hour = Number(text.substr(11, 2), 2);
  const auto minute = Number(text.substr(14, 2), 2);
  const auto second = Number(text.substr(17, 2), 2);
  if (!year || !month || !day || !hour || !minute || !second) return std::nullopt;
  // The order matters: the month is checked before DaysIn uses it. 2026-02-29 is refused, since
  // 2026 is no leap year and its February has 28 days.
  if (*year < 1 || *month < 1 || *month > 12 || *day < 1 || *day > DaysIn(*year, *month)) return std::nullopt;
  if (*hour > 23 || *minute > 59 || *second > 60) return std::nullopt;
  return LocalTime{*year, *month, *day, *hour, *minute, *second};
}

// "score level time", single spaces between.
std::optional<ScoreEntry> ParseGame(std::string_view line) {
  const std::size_t first = line.find(' ');
  if (first == std::string_view::npos) return std::nullopt;
  // Two spaces in a row leave an empty level, which Number refuses; a third space further on falls
  // into the time, which ParseTime refuses.
  const std::size_t second = line.find(' ', first + 1);
  if (second == std::string_view::npos) return std::nullopt;
  const auto score = Number(line.substr(0, first));
  const auto level = Number(line.substr(first + 1, second - first - 1));
  const auto ended = ParseTime(line.substr(second + 1));
  if (!score || !level || !ended) return std::nullopt;
  if (*score < 1 || *score > MaxScore || *level < 1 || *level > MaxLevel) return std::nullopt;
  return ScoreEntry{*score, *level, *ended};
}

}  // namespace

std::string EncodeScores(const BestScores& scores) {
  std::string text(ScoresVersionLine);
  text += '\n';
  for (const ScoreEntry& game : scores.Entries()) {
    const LocalTime& t = game.ended;
    std::array<char, 64> line{};
    // The zero padding gives the fixed widths ParseTime insists on. A game within the ranges fills
    // at most 30 characters: 6 of score, 2 of level, 19 of time, two spaces and the newline.
    std::snprintf(line.data(), line.size(), "%d %d %04d-%02d-%02dT%02d:%02d:%02d\n", game.score, game.level, t.year,
                  t.month, t.day, t.hour, t.minute, t.second);
    text += line.data();
  }
  return text;
}

DecodedScores DecodeScores(std::string_view text) {
  DecodedScores decoded;
  if (text.empty()) return decoded;
  const std::size_t headEnd = text.find('\n');
  // Without a newline headEnd is npos and the whole text is compared, so a lone version line is a
  // valid empty table.
  if (text.substr(0, headEnd) != ScoresVersionLine) {
    decoded.foreign = true;
    return decoded;
  }
  // npos + 1 would wrap to 0 and read the version line again as a game, hence the separate case;
  // the loop below does the same.
  std::string_view rest = headEnd == std::string_view::npos ? std::string_view() : text.substr(headEnd + 1);
  while (!rest.empty()) {
    const std::size_t end = rest.find('\n');
    const std::string_view line = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    if (const auto game = ParseGame(line)) {
      decoded.scores.Enter(*game);
    } else {
      // A blank line counts as damaged too, but the newline that ends the last line does not start
      // another.
      ++decoded.damagedLines;
    }
  }
  return decoded;
}

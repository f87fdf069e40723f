#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "persist/best_scores.h"

// The best scores in words, as the table in the window and `dropwheel --scores` show them.

// "2026-12-16 17:14": the local date and time a game ended, to the minute.
std::string EndedText(const LocalTime& ended);

// The table as plain text, one game a line under a heading, columns aligned; a line of its own
// when there are no games yet.
std::string ScoresTableText(const BestScores& scores);

// What the table shows while it holds no game.
inline constexpr const char* NoScoresText = "No finished games yet.";

#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// The well: 10 columns by 18 rows, row 0 at the top, stored row by row. A cell holds 0 when
// empty and colour + 1 (1..4) when occupied.
inline constexpr int BoardColumns = 10;
inline constexpr int BoardRows = 18;
inline constexpr int BoardCellCount = BoardColumns * BoardRows;

struct Board {
  std::array<int8_t, BoardCellCount> cells{};

  int8_t& At(int x, int y) { return cells[static_cast<std::size_t>(x + BoardColumns * y)]; }
  int8_t At(int x, int y) const { return cells[static_cast<std::size_t>(x + BoardColumns * y)]; }
  void Clear() { cells.fill(0); }
};

// One well, one tick counter and one stored tilt level for the life of the program: a new game
// clears the well but resets neither counter.
extern Board g_board;
extern int32_t g_tickCounter;
extern int32_t g_lastTiltLevel;

// The three as a program starts with them: an empty well, both values 0. The game session of a
// run (GameSession) starts them so, once, as it is made.
void ResetProgramWideGame();

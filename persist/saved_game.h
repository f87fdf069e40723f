#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <system_error>
#include <type_traits>

#include "dropwheel/version.h"
#include "game/board.h"
#include "game/game_fields.h"
#include "game/piece.h"

// The saved-game file is one record of 220 little-endian bytes at fixed offsets.
inline constexpr std::size_t SavedGameSize = 220;

namespace saved_game_offset {
inline constexpr std::size_t VersionMajor = 0;
inline constexpr std::size_t VersionMinor = 4;
inline constexpr std::size_t Level = 8;  // level comes before score in the file
inline constexpr std::size_t Score = 12;
inline constexpr std::size_t Current = 16;
inline constexpr std::size_t Next = 28;
inline constexpr std::size_t Cells = 40;  // the well, top row first
}  // namespace saved_game_offset

// The writer's version words head every file; readers do not look at them. The program writes
// its document's words, which are its version.
struct SavedGame {
  int32_t versionMajor = DropwheelVersionMajor;
  int32_t versionMinor = DropwheelVersionMinor;
  int32_t level = 1;
  int32_t score = 0;
  Piece current{};  // already written into the board
  Piece next{};
  Board board{};

  bool operator==(const SavedGame& other) const;
};

using SavedGameBytes = std::array<uint8_t, SavedGameSize>;

// Why a file's bytes were refused. Each refusal means the same as a short file: no saved game.
enum class SavedGameFault {
  None,
  TooShort,         // fewer than 220 bytes
  Level,            // outside 1..20
  Score,            // outside 0..999999
  Shape,            // outside 0..6
  Rotation,         // outside 0..3
  Colour,           // outside 0..3
  PivotAboveSpawn,  // pivot row above -1
  CellOutsideWell,  // a cell of the piece in a column outside 0..9 or a row of 18 or more
  Cell,             // a well cell outside 0..4
};

// What is wrong, in a word or two that follow "bad": "level", "well cell", ...
const char* SavedGameFaultName(SavedGameFault fault);

// A refusal as an error: "damaged: bad level", ...
const std::error_category& SavedGameFaultCategory();
inline std::error_code make_error_code(SavedGameFault fault) {
  return {static_cast<int>(fault), SavedGameFaultCategory()};
}
template <>
struct std::is_error_code_enum<SavedGameFault> : std::true_type {};

struct DecodedSavedGame {
  std::optional<SavedGame> game;  // set exactly when the bytes were accepted
  SavedGameFault fault = SavedGameFault::None;
  std::size_t offset = 0;  // where the refused field starts; the length for TooShort
};

// The reserved byte of each piece is written as 0.
SavedGameBytes EncodeSavedGame(const SavedGame& game);

// Reads the first 220 bytes and ignores the rest. Accepts only what the game's own operations can
// work on without leaving the well or the shape table; the version words and the reserved bytes
// are not looked at.
DecodedSavedGame DecodeSavedGame(std::span<const uint8_t> bytes);

// The record of the game in progress.
SavedGame SavedGameOf(const GameFields& fields, const Board& board);

// Puts a read-back game in place: its level, score, pieces and well, with the landed flag, the
// chain and the requests at 0.
void RestoreSavedGame(const SavedGame& game, GameFields& fields, Board& board);

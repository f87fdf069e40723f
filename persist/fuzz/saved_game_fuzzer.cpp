// Feeds arbitrary file contents to the saved-game reader. The sanitizers catch any read or write
// outside the well or the shape table; the checks below catch an accepted record that does not
// survive being written back, and a game that the reader lets in but the game's own operations
// cannot play without leaving the well.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <span>

#include "game/moves.h"
#include "game/pieces.h"
#include "persist/saved_game.h"

namespace {

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "saved_game_fuzzer: %s\n", what);
  std::abort();
}

// The record as the encoder writes it back: the same bytes with the reserved ones as 0.
void CheckReencoding(std::span<const uint8_t> input, const SavedGame& game) {
  const SavedGameBytes again = EncodeSavedGame(game);
  for (std::size_t i = 0; i < SavedGameSize; ++i) {
    const bool reserved = i == saved_game_offset::Current + 11 || i == saved_game_offset::Next + 11;
    if (again[i] != (reserved ? 0 : input[i])) Fail("an accepted record encodes to other bytes");
  }
}

// A hard drop: it must end on the floor or on a cell within the well's height.
void DropToTheBottom(Board& board, Piece& piece) {
  for (int moves = 0; MoveDown(board, piece); ++moves) {
    if (moves > BoardRows + 2) Fail("a hard drop did not come to rest within the well");
  }
}

// What a resumed game does with its pieces: the falling piece is taken out and put back by every
// move, it turns and moves sideways, drops and lands, full rows go, and the next piece enters.
void PlayOut(const SavedGame& game) {
  // On the heap, so that the sanitizer sees the well's exact bounds.
  const auto board = std::make_unique<Board>(game.board);
  Piece current = game.current;
  Piece next = game.next;

  ErasePiece(*board, current);
  PlacePiece(*board, current);
  RotateRight(*board, current);
  RotateLeft(*board, current);
  MoveLeft(*board, current);
  MoveRight(*board, current);
  DropToTheBottom(*board, current);
  while (ClearOneRow(*board, game.level) != 0) {
  }
  if (CanSpawn(*board, next)) {
    current = next;
    PlacePiece(*board, current);
    DropToTheBottom(*board, current);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::span<const uint8_t> input(data, size);
  const DecodedSavedGame decoded = DecodeSavedGame(input);
  if (decoded.game.has_value() != (decoded.fault == SavedGameFault::None)) Fail("a result both accepted and refused");
  if (!decoded.game) return 0;
  CheckReencoding(input, *decoded.game);
  PlayOut(*decoded.game);
  return 0;
}

#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "game/pieces.h"
#include "persist/saved_game.h"

// A game with a value in every field that shows a mistake in byte order, sign or offset, and its
// record written out byte by byte.
inline SavedGame FixtureGame() {
  SavedGame game;
  game.level = 20;
  game.score = 0x000F1E2D;             // 990765
  game.current = {3, -1, 5, 1, 2, 0};  // a Z just spawned, partly above the well
  game.next = {8, 16, 6, 3, 3, 0};     // an O in the bottom right corner
  for (std::size_t i = 0; i < game.board.cells.size(); ++i) game.board.cells[i] = static_cast<int8_t>(i % 5);
  return game;
}

inline SavedGameBytes FixtureBytes() {
  SavedGameBytes bytes{};
  const uint8_t head[40] = {
      0x00, 0x00, 0x00, 0x00,  //  0 version major 0
      0x03, 0x00, 0x00, 0x00,  //  4 version minor 3
      0x14, 0x00, 0x00, 0x00,  //  8 level 20
      0x2D, 0x1E, 0x0F, 0x00,  // 12 score 990765
      0x03, 0x00, 0x00, 0x00,  // 16 falling piece: x 3
      0xFF, 0xFF, 0xFF, 0xFF,  // 20 y -1
      0x05, 0x01, 0x02, 0x00,  // 24 shape 5, rotation 1, colour 2, reserved
      0x08, 0x00, 0x00, 0x00,  // 28 next piece: x 8
      0x10, 0x00, 0x00, 0x00,  // 32 y 16
      0x06, 0x03, 0x03, 0x00,  // 36 shape 6, rotation 3, colour 3, reserved
  };
  for (std::size_t i = 0; i < 40; ++i) bytes[i] = head[i];
  for (std::size_t i = 0; i < 180; ++i) bytes[40 + i] = static_cast<uint8_t>(i % 5);
  return bytes;
}

// The same bytes as the contents of a file.
inline std::vector<uint8_t> FixtureFile() {
  const SavedGameBytes bytes = FixtureBytes();
  return {bytes.begin(), bytes.end()};
}

// A game one landing from its end: every row from the third down is full but for its first cell,
// so the square in play falls at most one row, and the next one cannot enter after it. Its score
// (4321 at level 9) does not raise the level on the way.
inline SavedGame AlmostOverGame() {
  SavedGame game;
  game.level = 9;
  game.score = 4321;
  game.current = {SpawnX, SpawnY, 6, 0, 1, 0};
  game.next = {SpawnX, SpawnY, 6, 0, 2, 0};
  for (int32_t y = 2; y < BoardRows; ++y) {
    for (int32_t x = 1; x < BoardColumns; ++x) game.board.At(x, y) = 3;
  }
  PlacePiece(game.board, game.current);
  return game;
}

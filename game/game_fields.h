#pragma once

#include <cstdint>

#include "game/piece.h"

inline constexpr int32_t MaxScore = 999999;
inline constexpr int32_t MaxLevel = 20;

// What the player may choose beyond the phone's game; each default is the phone's.
struct GameOptions {
  // The level every new game starts at, 1..MaxLevel; a saved game keeps its own.
  int32_t startingLevel = 1;
  // The waiting messages stay on at every blink tick instead of going off on every other.
  bool steadyMessages = false;
};

// The game in progress, as the view holds it. The saved-game file stores the pieces, the score
// and the level; the landed flag, the chain and the requests always start at 0.
struct GameFields {
  Piece m_current{};
  Piece m_next{};
  int32_t m_score = 0;   // 0..999999
  int32_t m_level = 1;   // 1..20
  int32_t m_landed = 0;  // the current piece has landed; rows are being removed
  int32_t m_chain = 0;   // rows removed so far in this landing

  // Requests that the tick carries out at its own pace.
  int32_t m_rotateRequest = 0;  // > 0 clockwise quarter turns, < 0 counter-clockwise
  int32_t m_moveRequest = 0;    // > 0 steps right, < 0 steps left
  int32_t m_dropRequest = 0;    // hard drop pending
  int32_t m_stepRequest = 0;    // one step down pending

  void ClearRequests() { m_rotateRequest = m_moveRequest = m_dropRequest = m_stepRequest = 0; }
};

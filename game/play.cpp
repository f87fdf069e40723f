#include "game/dropwheel_game.h"

#include <algorithm>

#include "game/board.h"
#include "game/game_state.h"
#include "game/moves.h"
#include "game/pieces.h"

void DropwheelGame::PlayStep(int32_t n) {
  if (m_landed) {
    LandedPhase();
  } else {
    FallingPhase(n);
  }
}

void DropwheelGame::LandedPhase() {
  const int32_t points = ClearOneRow(g_board, m_level);
  if (points != 0) {
    ++m_chain;
  } else {
    if (CanSpawn(g_board, m_next)) {
      m_current = m_next;
      PlacePiece(g_board, m_current);
      NewRandomPiece(m_next, m_random);
    } else {
      m_host.State() = GAME_OVER;  // the landed piece stays; m_next keeps the piece that did not fit
    }
    m_landed = 0;
    m_chain = 0;
  }
  ScoreLandedTick(*this, points);
  ComposeFullFrame();
  m_host.Invalidate();
}

void DropwheelGame::FallingPhase(int32_t n) {
  bool changed = false;

  if (m_rotateRequest > 0) {
    RotateRight(g_board, m_current);
    --m_rotateRequest;
    changed = true;
  } else if (m_rotateRequest < 0) {
    RotateLeft(g_board, m_current);
    ++m_rotateRequest;
    changed = true;
  }

  if (m_moveRequest != 0) changed = true;
  while (m_moveRequest > 0) {
    MoveRight(g_board, m_current);
    --m_moveRequest;
  }
  while (m_moveRequest < 0) {
    MoveLeft(g_board, m_current);
    ++m_moveRequest;
  }

  if (m_dropRequest) {
    while (MoveDown(g_board, m_current)) {
    }
    m_dropRequest = 0;
    m_landed = 1;
    m_chain = 0;
    changed = true;
  } else {
    int32_t divisor = 26 - m_level;
    if (m_stepRequest) {
      divisor = 1;
      m_stepRequest = 0;
    }
    divisor = std::max(divisor, 1);
    if (n % divisor == 0) {
      if (!MoveDown(g_board, m_current)) {
        m_landed = 1;
        m_chain = 0;
      }
      changed = true;
    }
  }

  if (changed) {
    ComposeFullFrame();
    m_host.Invalidate();
  }
}

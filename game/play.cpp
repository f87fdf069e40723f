/*
 * Advances the game by one tick, either of a fall or of a landing, as m_landed tells. The falling
 * phase carries out the pending requests and sets m_landed once the piece can go no lower. From
 * the next tick on, the landed phase removes one full row a tick, and when none is left it brings
 * in the next piece and clears m_landed.
 */
#include "game/dropwheel_game.h"

#include "game/board.h"
#include "game/game_state.h"
#include "game/moves.h"
#include "game/pieces.h"
#include "game/tick_phases.h"

void DropwheelGame::PlayStep(int32_t n) {
  if (m_landed) {
    LandedPhase();
  } else {
    FallingPhase(n);
  }
}

void DropwheelGame::LandedPhase() {
  const int32_t points = ClearOneRow(g_board, m_level);
  const int32_t levelBefore = m_level;
  if (points != 0) {
    ++m_chain;
    m_host.PlayCue(RowCue(m_chain));
  } else {
    if (CanSpawn(g_board, m_next)) {
      m_current = m_next;
      PlacePiece(g_board, m_current);
      NewRandomPiece(m_next, m_random);
    } else {
      m_host.State() = GAME_OVER;  // the landed piece stays; m_next keeps the piece that did not fit
      m_host.PlayCue(SoundCue::GameOver);
    }
    m_landed = 0;
    m_chain = 0;
  }
  // Needs the chain already counted: the third row of a landing at level 2 scores 20 x 3 = 60.
  ScoreLandedTick(*this, points);
  if (m_level != levelBefore) m_host.PlayCue(SoundCue::Level);
  ComposeFullFrame();
  m_host.Invalidate();
}

void DropwheelGame::FallingPhase(int32_t n) {
  bool changed = false;

  // One quarter turn a tick; a blocked turn is used up too.
  if (m_rotateRequest > 0) {
    if (RotateRight(g_board, m_current)) m_host.PlayCue(SoundCue::Turn);
    --m_rotateRequest;
    changed = true;
  } else if (m_rotateRequest < 0) {
    if (RotateLeft(g_board, m_current)) m_host.PlayCue(SoundCue::Turn);
    ++m_rotateRequest;
    changed = true;
  }

  // All of the tick's steps sound as one move, and only when one of them got through.
  bool moved = false;
  if (m_moveRequest != 0) changed = true;
  while (m_moveRequest > 0) {
    // The move stands before the ||, so it still runs after an earlier step got through.
    moved = MoveRight(g_board, m_current) != 0 || moved;
    --m_moveRequest;
  }
  while (m_moveRequest < 0) {
    moved = MoveLeft(g_board, m_current) != 0 || moved;
    ++m_moveRequest;
  }
  if (moved) m_host.PlayCue(SoundCue::Move);

  if (m_dropRequest) {
    while (MoveDown(g_board, m_current)) {
    }
    m_dropRequest = 0;
    m_landed = 1;
    m_chain = 0;
    m_host.PlayCue(SoundCue::Drop);
    changed = true;
  } else {
    const bool playerStep = m_stepRequest != 0;
    m_stepRequest = 0;
    // n % 1 is 0 at every tick, so the player's step never waits for gravity, and it replaces
    // gravity's own step.
    if (n % (playerStep ? 1 : GravityDivisor(m_level)) == 0) {
      // Gravity's own steps are silent; the player's step and every landing are heard.
      if (!MoveDown(g_board, m_current)) {
        m_landed = 1;
        m_chain = 0;
        m_host.PlayCue(SoundCue::Land);
      } else if (playerStep) {
        m_host.PlayCue(SoundCue::Step);
      }
      changed = true;
    }
  }

  if (changed) {
    ComposeFullFrame();
    m_host.Invalidate();
  }
}

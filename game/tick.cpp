#include "game/board.h"
#include "game/dropwheel_game.h"
#include "game/game_state.h"
#include "game/pieces.h"

namespace {

constexpr TextColour IdleColour = 0x0000FFFF;      // (255, 255, 0)
constexpr TextColour ResumeColour = 0x00FFFF00;    // (0, 255, 255)
constexpr TextColour GameOverColour = 0x008080FF;  // (255, 128, 128)

}  // namespace

void DropwheelGame::OnTimer() {
  // The counter wraps instead of overflowing after some 600 days of play.
  g_tickCounter = static_cast<int32_t>(static_cast<uint32_t>(g_tickCounter) + 1u);
  const int32_t n = g_tickCounter;

  if (m_host.HasBridge() && n % 5 != 0) InputStep();

  int32_t& state = m_host.State();
  if (state == GAME_RUNNING && !m_host.IsFrameForeground()) {
    state = GAME_PAUSED;
    // The player is elsewhere: no chime for this pause, and what still sounds stops.
    m_host.PlayCue(SoundCue::Silence);
  }

  switch (state) {
    case GAME_IDLE: Blink(n, false, L"Press \"New\" to start a new game", IdleColour); break;
    case GAME_PAUSED:
    case GAME_RESUMABLE:
      Blink(n, true, L"Press \"Enter\" key to resume", ResumeColour);
      state = GAME_PAUSED;
      break;
    case GAME_OVER: Blink(n, true, L"Game Over", GameOverColour); break;
    case GAME_NEW:
      NewGameStep();
      PlayStep(n);
      break;
    case GAME_RUNNING: PlayStep(n); break;
    default: break;
  }
}

void DropwheelGame::ComposeFullFrame() {
  m_host.RedrawAll();
  m_host.DrawBoard();
  m_host.DrawNextPiece(m_next);
  m_host.DrawPanel(m_level, m_score);
}

// The message is on for 5 ticks of 10 and off for the other 5; only the two switching ticks draw.
void DropwheelGame::Blink(int32_t n, bool fullFrame, const wchar_t* message, TextColour colour) {
  const int32_t phase = n % 10;
  if (phase != 0 && phase != 5) return;
  // The rectangle comes from the size stored before this tick's composition.
  const int32_t width = m_host.ClientWidth();
  const int32_t middle = m_host.ClientHeight() / 2;
  const TextRect rect{0, middle - 40, width, middle + 40};
  if (fullFrame) {
    ComposeFullFrame();
  } else {
    m_host.RedrawAll();
  }
  if (phase == 0) m_host.DrawMessage(message, colour, rect);
  m_host.Invalidate();
}

void DropwheelGame::NewGameStep() {
  m_score = 0;
  m_level = 1;
  m_landed = 0;
  m_chain = 0;
  // This frame still shows the previous game's cells, without the NEXT box and the panel.
  m_host.RedrawAll();
  m_host.DrawBoard();
  g_board.Clear();
  ClearRequests();
  NewRandomPiece(m_current, m_random);
  NewRandomPiece(m_next, m_random);
  PlacePiece(g_board, m_current);
  m_host.State() = GAME_RUNNING;
  m_host.Invalidate();
}

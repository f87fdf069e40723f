#include <algorithm>

#include "game/board.h"
#include "game/dropwheel_game.h"
#include "game/game_state.h"
#include "game/pieces.h"
#include "game/tick_phases.h"

namespace {

constexpr TextColour IdleColour = 0x0000FFFF;      // (255, 255, 0)
constexpr TextColour ResumeColour = 0x00FFFF00;    // (0, 255, 255)
constexpr TextColour GameOverColour = 0x008080FF;  // (255, 128, 128)

}  // namespace

void DropwheelGame::OnTimer() {
  g_tickCounter = NextTickCount(g_tickCounter);
  const int32_t n = g_tickCounter;

  if (m_host.HasBridge() && IsReadingTick(n)) InputStep();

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

// The tick above, asked only whether it would do anything, for each tick to come while nothing from
// outside the game changes what it finds.
int32_t DropwheelGame::NextEventfulTick() {
  const int32_t state = m_host.State();
  int32_t n = NextTickCount(g_tickCounter);
  // A running game whose frame lost the foreground is paused by the next tick.
  if (state == GAME_RUNNING && !m_host.IsFrameForeground()) return n;
  const bool readingsMatter = m_host.HasBridge() && CanInputStepChangeAnything();
  for (int32_t ahead = 1; ahead < MostTicksLookedAhead && !CanTickChangeAnything(state, n, readingsMatter); ++ahead) {
    n = NextTickCount(n);
  }
  return n;
}

uint32_t DropwheelGame::QuietTicksAhead() {
  return static_cast<uint32_t>(NextEventfulTick()) - static_cast<uint32_t>(NextTickCount(g_tickCounter));
}

bool DropwheelGame::CanTickChangeAnything(int32_t state, int32_t n, bool readingsMatter) const {
  if (readingsMatter && IsReadingTick(n)) return true;
  switch (state) {
    case GAME_IDLE:
    case GAME_PAUSED:
    case GAME_OVER: return IsBlinkTick(n);
    case GAME_RESUMABLE:  // becomes GAME_PAUSED
    case GAME_NEW: return true;
    case GAME_RUNNING:
      return m_landed != 0 || m_rotateRequest != 0 || m_moveRequest != 0 || m_dropRequest != 0 || m_stepRequest != 0 ||
             n % GravityDivisor(m_level) == 0;
    default: return false;
  }
}

void DropwheelGame::ComposeFullFrame() {
  m_host.RedrawAll();
  m_host.DrawBoard();
  m_host.DrawNextPiece(m_next);
  m_host.DrawPanel(m_level, m_score);
}

// The message is on for 5 ticks of 10 and off for the other 5; only the two switching ticks draw.
// Steady messages compose the same frame on both, with the message.
void DropwheelGame::Blink(int32_t n, bool fullFrame, const wchar_t* message, TextColour colour) {
  if (!IsBlinkTick(n)) return;
  // The rectangle comes from the size stored before this tick's composition.
  const int32_t width = m_host.ClientWidth();
  const int32_t middle = m_host.ClientHeight() / 2;
  const TextRect rect{0, middle - 40, width, middle + 40};
  if (fullFrame) {
    ComposeFullFrame();
  } else {
    m_host.RedrawAll();
  }
  if (n % 10 == 0 || m_options.steadyMessages) m_host.DrawMessage(message, colour, rect);
  m_host.Invalidate();
}

void DropwheelGame::NewGameStep() {
  m_score = 0;
  m_level = std::clamp(m_options.startingLevel, 1, MaxLevel);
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

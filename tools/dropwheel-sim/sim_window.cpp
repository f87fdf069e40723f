#include "tools/dropwheel-sim/sim_window.h"

#include <ostream>

#include "game/board.h"

void SimWindow::PlayCue(SoundCue cue) {
  if (m_cues != nullptr) *m_cues << "cue " << g_tickCounter << ' ' << SoundCueName(cue) << '\n';
}

/*
 * Prints sound cues, stamped with the tick they are heard at.
 */
#include "tools/dropwheel-sim/sim_window.h"

#include <ostream>

#include "game/board.h"

void SimWindow::PlayCue(SoundCue cue) {
  if (m_cues == nullptr) return;
  // Added as unsigned, so overflow wraps.
  const auto heardAt = static_cast<int32_t>(static_cast<uint32_t>(g_tickCounter) + m_ticksBehind);
  *m_cues << "cue " << heardAt << ' ' << SoundCueName(cue) << '\n';
}

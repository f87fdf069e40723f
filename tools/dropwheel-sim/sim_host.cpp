/*
 * Gives the frame composition a client size that the script can change, and prints cues with the
 * tick at which they are heard.
 */
#include "tools/dropwheel-sim/sim_host.h"

#include <ostream>

#include "game/board.h"
#include "res/resources.h"

SimHost::SimHost(int32_t& state, int32_t clientWidth, int32_t clientHeight)
    : FrameHost(
          [this] {
            // Read at each call, so a later SetClientSize is seen.
            return ClientSize{m_windowWidth, m_windowHeight};
          },
          FindBitmapResource),
      m_state(state),
      m_windowWidth(clientWidth),
      m_windowHeight(clientHeight) {}

void SimHost::SetClientSize(int32_t width, int32_t height) {
  m_windowWidth = width;
  m_windowHeight = height;
}

void SimHost::PlayCue(SoundCue cue) {
  if (m_cues == nullptr) return;
  // With the counter at 100 and 3 ticks behind, the cue is stamped 103.
  const auto heardAt = static_cast<int32_t>(static_cast<uint32_t>(g_tickCounter) + m_ticksBehind);
  *m_cues << "cue " << heardAt << ' ' << SoundCueName(cue) << '\n';
}

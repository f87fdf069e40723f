#include "tools/dropwheel-sim/sim_host.h"

#include "res/resources.h"

SimHost::SimHost(int32_t& state, const GameFields& game, int32_t clientWidth, int32_t clientHeight)
    : m_state(state),
      m_game(game),
      m_windowWidth(clientWidth),
      m_windowHeight(clientHeight),
      m_frame(
          [this] {
            return ClientSize{m_windowWidth, m_windowHeight};
          },
          FindBitmapResource) {}

void SimHost::SetClientSize(int32_t width, int32_t height) {
  m_windowWidth = width;
  m_windowHeight = height;
}

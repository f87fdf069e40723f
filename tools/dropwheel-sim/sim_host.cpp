#include "tools/dropwheel-sim/sim_host.h"

SimHost::SimHost(int32_t& state, int32_t clientWidth, int32_t clientHeight)
    : m_state(state), m_windowWidth(clientWidth), m_windowHeight(clientHeight) {}

void SimHost::SetClientSize(int32_t width, int32_t height) {
  m_windowWidth = width;
  m_windowHeight = height;
}

void SimHost::ReadClientRect() {
  m_clientWidth = m_windowWidth;
  m_clientHeight = m_windowHeight;
  m_landscape = m_clientWidth < m_clientHeight ? 0 : 1;
}

void SimHost::RedrawAll() { ReadClientRect(); }

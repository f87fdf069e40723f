/*
 * Ties SDL's event watch to a window: m_input turns each event into signed steps, which go out as
 * posted messages.
 */
#include "device-libs/nav/nav_session.h"

#include <cstdlib>

#include "device-libs/nav/wheel_message.h"

NavSession::NavSession(HWND window, PFN_PostMessageW post) : m_window(window), m_post(post) {
  m_gamepads.Refresh();
  SDL_AddEventWatch(&NavSession::Watch, this);
}

NavSession::~NavSession() { SDL_DelEventWatch(&NavSession::Watch, this); }

int SDLCALL NavSession::Watch(void* session, SDL_Event* event) {
  static_cast<NavSession*>(session)->OnEvent(*event);
  return 0;
}

void NavSession::OnEvent(const SDL_Event& event) {
  if (event.type == SDL_CONTROLLERDEVICEADDED) m_gamepads.Refresh();
  const int steps = m_input.StepsOf(event);
  if (steps == 0 || !m_post) return;
  const uintptr_t wParam = NavWheelWParam(steps);
  // One message carries one step, so a left shoulder press (-2) posts two, each with wParam 0x101.
  for (int step = 0; step < std::abs(steps); ++step) m_post(m_window, WM_NAVWHEEL, wParam, 0);
}

#pragma once

#include <SDL.h>

#include "device-libs/common/game_controllers.h"
#include "device-libs/common/zev_exports.h"
#include "device-libs/nav/navigation_input.h"

// One opening of the navigation library: from construction to destruction it watches the
// program's SDL events and posts one WM_NAVWHEEL to the window for every wheel step they make.
//
// SDL calls an event watch on whichever thread queues the event, under its own lock of the
// watch list; adding the watch last and removing it first, under that lock, is what keeps the
// watch from seeing this object half made or half gone, and from posting after the session ends.
class NavSession {
 public:
  // post may be null (a host that does not export PostMessageW): then nothing is posted.
  NavSession(HWND window, PFN_PostMessageW post);
  ~NavSession();
  NavSession(const NavSession&) = delete;
  NavSession& operator=(const NavSession&) = delete;

  HWND Window() const { return m_window; }

 private:
  static int SDLCALL Watch(void* session, SDL_Event* event);
  void OnEvent(const SDL_Event& event);

  HWND m_window;
  PFN_PostMessageW m_post;
  GameControllerSubsystem m_controllers;
  GamepadSet m_gamepads;
  NavigationInput m_input;
};

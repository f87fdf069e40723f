/*
 * Picks the fullscreen keys out of the keyboard events, remembering in m_heldEnter which Enter was
 * taken so that its repeats and release are kept from the program too.
 */
#include "platform/sdl/fullscreen_keys.h"

namespace {

bool IsEnter(SDL_Keycode key) { return key == SDLK_RETURN || key == SDLK_KP_ENTER; }

// Alt alone: Ctrl+Alt+Enter and the like are left to the desktop and the program.
bool AltAlone(uint16_t mod) { return (mod & KMOD_ALT) != 0 && (mod & (KMOD_CTRL | KMOD_GUI)) == 0; }

}  // namespace

FullscreenKeys::Outcome FullscreenKeys::Take(const SDL_KeyboardEvent& key) {
  const SDL_Keycode sym = key.keysym.sym;
  const bool down = key.type == SDL_KEYDOWN;
  if (sym == SDLK_F11) return down && key.repeat == 0 ? Outcome::Toggle : Outcome::Swallow;
  if (!IsEnter(sym)) return Outcome::NotOurs;
  if (!down) {
    // Matched by key and not by modifier, since Alt may already be up; the release of the other
    // Enter still goes to the program.
    if (sym != m_heldEnter) return Outcome::NotOurs;
    m_heldEnter = SDLK_UNKNOWN;
    return Outcome::Swallow;
  }
  if (sym == m_heldEnter) return Outcome::Swallow;  // held down: it repeats
  if (!AltAlone(key.keysym.mod)) return Outcome::NotOurs;
  m_heldEnter = sym;
  return key.repeat == 0 ? Outcome::Toggle : Outcome::Swallow;
}

void ToggleFullscreen(SDL_Window* window) {
  const bool fullscreen = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0;
  SDL_SetWindowFullscreen(window, fullscreen ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

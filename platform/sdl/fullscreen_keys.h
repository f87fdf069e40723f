#pragma once

#include <SDL.h>

// The keys that switch the window between its own size and the whole screen, F11 and Alt+Enter,
// belong to the window: neither their presses, nor their repeats, nor their releases reach the
// program (whose Enter would otherwise drop the piece or resume the game).
class FullscreenKeys {
 public:
  enum class Outcome {
    NotOurs,  // an ordinary key event, for the program
    Toggle,   // the window switches
    Swallow,  // a repeat or a release of a switching key
  };

  Outcome Take(const SDL_KeyboardEvent& key);

 private:
  // Enter pressed with Alt, until its release, which may come after Alt's.
  SDL_Keycode m_heldEnter = SDLK_UNKNOWN;
};

// Switches the window to the whole screen (the desktop's resolution, no mode change), or back.
void ToggleFullscreen(SDL_Window* window);

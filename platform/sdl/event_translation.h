#pragma once

#include <SDL.h>

#include <cstdint>

#include "platform/win/native_screen.h"
#include "platform/win/scaling.h"

// The virtual-key code of an SDL key; 0 for keys the program has no use for.
uint32_t VirtualKeyOf(SDL_Keycode key);

// Turns one SDL event about the program's window into the window layer's terms. False for events
// that mean nothing to the program (other windows, key releases of unknown keys, and the mouse
// events SDL makes of a touch, which TouchInput takes as finger events). Resized events carry the
// size that `scaling`, measured after the event, gives.
bool TranslateEvent(const SDL_Event& sdlEvent, uint32_t windowId, uint32_t wakeEventType, const Scaling& scaling,
                    NativeEvent& event);

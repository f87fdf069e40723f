#pragma once

#include <SDL.h>

#include <cstdint>

// A wheel step is +1 when it should turn the piece clockwise and -1 counter-clockwise; the game
// makes a quarter turn of every two steps in one direction.

// One step per notch of the mouse wheel: turned away from the player clockwise, towards the
// player counter-clockwise, whichever way the desktop is set to scroll.
int MouseWheelSteps(const SDL_MouseWheelEvent& wheel);

// A press of the right shoulder button is two steps clockwise, of the left one two steps
// counter-clockwise: one press, one quarter turn. Other buttons make no step.
int ShoulderSteps(const SDL_ControllerButtonEvent& button);

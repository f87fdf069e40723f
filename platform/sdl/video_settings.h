#pragma once

#include <string>

// What the program asks of SDL's video before it starts: the hints for the game's behaviour, and
// the variables that SDL 2.26 takes the window's class (X11) and app id (Wayland) from, empty for
// SDL's default. A variable the user has set stays.
void ApplyVideoSettings(const std::string& appId);

// After the video started: magnified pixels stay sharp squares, whatever the user's environment
// asks of SDL.
void ApplyRenderSettings();

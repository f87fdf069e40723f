#pragma once

#include <optional>

// Whether the Wayland display of that name (as WAYLAND_DISPLAY gives it; null for the default)
// offers an input seat: the keyboard, pointer and touch a compositor hands its clients. SDL 2.26's
// Wayland back end crashes while it starts on a compositor without one, so the program asks first.
// Nothing when the display cannot be reached or does not answer.
std::optional<bool> WaylandDisplayHasSeat(const char* name);

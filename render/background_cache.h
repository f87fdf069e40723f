#pragma once

#include <cstdint>

// The background cache: the picture stretched over the client area with the well's frame drawn on
// it, rebuilt only when the client's size, its orientation or the game state changed
// (FrameComposer::UpdateBackground, in background_cache.cpp). What it was last built for. They outlive any one view;
// the orientation starts at -1, so that the first check always builds.
extern int32_t g_bgLastState;
extern int32_t g_bgLastWidth;
extern int32_t g_bgLastHeight;
extern int32_t g_bgLastLandscape;

// The four as a program starts with them: the cache built for nothing. The game session of a run
// starts them so, once, as it is made.
void ForgetBackgroundCache();

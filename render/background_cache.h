#pragma once

#include <cstdint>

// What the background cache was last built for. They outlive any one view; the orientation
// starts at -1, so that the first check always builds.
extern int32_t g_bgLastState;
extern int32_t g_bgLastWidth;
extern int32_t g_bgLastHeight;
extern int32_t g_bgLastLandscape;

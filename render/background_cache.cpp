#include "render/background_cache.h"

int32_t g_bgLastState = 0;
int32_t g_bgLastWidth = 0;
int32_t g_bgLastHeight = 0;
int32_t g_bgLastLandscape = -1;

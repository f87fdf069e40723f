#pragma once

#include "platform/win/win_types.h"

// Milliseconds since the system started, from the monotonic clock, wrapping every 49.7 days.
DWORD GetTickCount();

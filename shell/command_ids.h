#pragma once

#include <cstdint>

#include "platform/fw/win_app.h"
#include "res/resource_ids.h"

// The program's commands are in res/resource_ids.h, which the resource tables share; the
// framework's commands that those tables name must be the framework's own.
static_assert(framework_command::FileNew == ID_FILE_NEW);
static_assert(framework_command::AppAbout == ID_APP_ABOUT);
static_assert(framework_command::AppExit == ID_APP_EXIT);
static_assert(IDS_APP_TITLE == AFX_IDS_APP_TITLE);

inline constexpr uint32_t ID_VIEW_TIMER = 1;
inline constexpr uint32_t VIEW_TIMER_PERIOD_MS = 25;

#pragma once

#include <cstdint>

// The program's own commands; New, Open, About and Exit are the framework's (platform/fw/win_app.h).
inline constexpr uint32_t ID_CMD_DOWN = 0x8003;
inline constexpr uint32_t ID_CMD_LEFT = 0x8006;
inline constexpr uint32_t ID_CMD_RIGHT = 0x8007;
inline constexpr uint32_t ID_CMD_ENTER = 0x8008;
inline constexpr uint32_t ID_CMD_PAUSE = 0x8009;  // P, Pause, and a gamepad's Y
inline constexpr uint32_t ID_CMD_ROTATE = 0x800A;
inline constexpr uint32_t IDM_MENU = 402;  // the "Menu" soft key: it opens the popup, nothing handles it
inline constexpr uint32_t ID_VIEW_TIMER = 1;
inline constexpr uint32_t VIEW_TIMER_PERIOD_MS = 25;

/*
 * Defines the well and counters the program shares, and resets them together.
 */
#include "game/board.h"

Board g_board;
int32_t g_tickCounter = 0;
int32_t g_lastTiltLevel = 0;

void ResetProgramWideGame() {
  g_board.Clear();
  g_tickCounter = 0;
  g_lastTiltLevel = 0;
}

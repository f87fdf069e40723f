/*
 * Picks a tap's key from the game's state alone, with Enter for every state but running.
 */
#include "game/tap.h"

#include "game/game_state.h"

TapKey KeyOfTap(int32_t state) { return state == GAME_RUNNING ? TapKey::Up : TapKey::Enter; }

#pragma once

#include <cstdint>

// The key a tap on the game stands for. A tap is the one touch that carries no direction, so it
// means what the player most likely wants in the game's state: in a running game, Up (turn the
// piece); otherwise Enter (start, resume, or leave the message shown).
enum class TapKey { Up, Enter };

TapKey KeyOfTap(int32_t state);

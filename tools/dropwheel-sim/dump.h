#pragma once

#include <cstdint>
#include <iosfwd>

#include "game/game_fields.h"
#include "game/wheel.h"

// One compact JSON line with the tick counter, the state, the game fields, the wheel and tilt
// values and the well, top row first.
void WriteDump(std::ostream& out, const GameFields& game, int32_t state, const WheelState& wheel);

#pragma once

#include <algorithm>
#include <cstdint>

// Which ticks do what, by the counter value n of the tick: the one rule for the tick itself and for
// the schedule that says which ticks find nothing to do.

// The counter after n: it wraps instead of overflowing after some 600 days of play.
inline int32_t NextTickCount(int32_t n) { return static_cast<int32_t>(static_cast<uint32_t>(n) + 1u); }

// The tilt and the wheel are read on 4 ticks of 5.
inline bool IsReadingTick(int32_t n) { return n % 5 != 0; }

// A waiting message is drawn on ticks ending in 0 and taken away on ticks ending in 5.
inline bool IsBlinkTick(int32_t n) { return n % 10 == 0 || n % 10 == 5; }

// Gravity moves the piece on every tick whose counter is a multiple of this: every 25 ticks at
// level 1, every 6 at level 20, and never less than every tick whatever a damaged file held.
inline int32_t GravityDivisor(int32_t level) { return std::max(26 - level, 1); }

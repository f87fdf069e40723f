#pragma once

#include <cstdint>

// The game's pseudo-random generator: 32-bit state, 15-bit draws, so a game is reproducible from
// its seed and its inputs.
class Random {
 public:
  void Seed(uint32_t seed) { m_state = seed; }
  int32_t Draw();  // 0..32767

 private:
  uint32_t m_state = 1;
};

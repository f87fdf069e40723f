/*
 * Steps a 64-bit state by a fixed amount per draw and scrambles a copy of it into the result.
 */
#include "tools/artwork/seeded_random.h"

uint64_t SeededRandom::Next() {
  m_state += 0x9E3779B97F4A7C15ull;
  uint64_t z = m_state;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

// The top 53 bits fit a double exactly, and dividing by 2^53 keeps the largest result below 1.
double SeededRandom::Uniform() { return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0); }

double SeededRandom::Uniform(double low, double high) { return low + (high - low) * Uniform(); }

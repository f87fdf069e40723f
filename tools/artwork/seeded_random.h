#pragma once

#include <cstdint>

// A fixed-seed generator (SplitMix64) for scattering stars, flakes and baubles: the same seed
// always scatters them the same way. Take each draw in a statement of its own or in a braced
// list: the arguments of one function call are evaluated in an order compilers choose freely.
class SeededRandom {
 public:
  explicit SeededRandom(uint64_t seed) : m_state(seed) {}

  uint64_t Next();
  double Uniform();                         // [0, 1)
  double Uniform(double low, double high);  // [low, high)

 private:
  uint64_t m_state;
};

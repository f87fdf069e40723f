/*
 * Advances the state modulo 2^32; from state 1 the first draw is 41.
 */
#include "game/random.h"

int32_t Random::Draw() {
  m_state = m_state * 214013u + 2531011u;
  return static_cast<int32_t>((m_state >> 16) & 0x7FFFu);
}

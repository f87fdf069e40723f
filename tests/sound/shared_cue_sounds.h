#pragma once

#include "sound/cue_sounds.h"

// The cues, synthesised once for the whole test program rather than once per test.
inline const CueSounds& Sounds() {
  static const CueSounds sounds;
  return sounds;
}

#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "game/sound_cue.h"
#include "sound/tone.h"

// Every cue's sound, made once by the program itself: 16-bit mono samples at SampleRate. Quiet
// bells and soft knocks, the sounds of a winter night: moves and turns tick, landings knock, rows
// chime on a rising scale, a new level rings an arpeggio and the end of the game a falling one.
class CueSounds {
 public:
  CueSounds();

  std::span<const int16_t> Samples(SoundCue cue) const;

 private:
  std::array<std::vector<int16_t>, SoundCueCount> m_samples;
};

// Never louder than this share of full scale, even with a few cues sounding at once.
inline constexpr double CuePeak = 0.3;

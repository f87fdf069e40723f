/*
 * Renders the cues once, in the constructor, so that playing one later only reads finished
 * samples. Compose layers bells and knocks into a float buffer, ToSamples limits and scales it to
 * 16 bits, and the result is stored under the cue's numeric value, which Samples uses as its
 * index.
 */
#include "sound/cue_sounds.h"

#include <algorithm>
#include <cmath>

namespace {

// The notes of a major pentatonic scale from C5 upward, in hertz: every step sounds well after any other.
constexpr double C5 = 523.25, D5 = 587.33, E5 = 659.26, G5 = 783.99, A5 = 880.00, C6 = 1046.50, D6 = 1174.66,
                 E6 = 1318.51, G4 = 392.00, E4 = 329.63, C4 = 261.63;

// The second argument is the start in seconds and the buffer grows to fit, so notes may overlap.
// An unlisted cue yields an empty buffer.
std::vector<float> Compose(SoundCue cue) {
  std::vector<float> sound;
  switch (cue) {
    case SoundCue::Move: AddBell(sound, 0.0, 2 * E6, 0.03, 0.25); break;
    case SoundCue::Turn: AddBell(sound, 0.0, 2 * G5, 0.05, 0.3); break;
    case SoundCue::Step: AddBell(sound, 0.0, 2 * C5, 0.04, 0.25); break;
    case SoundCue::Land: AddKnock(sound, 0.0, 180.0, 90.0, 0.09, 0.9); break;
    case SoundCue::Drop:
      AddKnock(sound, 0.0, 700.0, 200.0, 0.06, 0.35);
      // Begins 0.01 s before the first knock ends, so the two run together as one sound of 0.17 s.
      AddKnock(sound, 0.05, 160.0, 70.0, 0.12, 1.0);
      break;
    case SoundCue::Row1: AddBell(sound, 0.0, E5, 0.45, 0.8); break;
    case SoundCue::Row2: AddBell(sound, 0.0, G5, 0.45, 0.8); break;
    case SoundCue::Row3: AddBell(sound, 0.0, A5, 0.45, 0.8); break;
    case SoundCue::Row4: AddBell(sound, 0.0, C6, 0.5, 0.8); break;
    case SoundCue::Level:
      AddBell(sound, 0.0, C6, 0.5, 0.4);
      AddBell(sound, 0.09, E6, 0.5, 0.4);
      AddBell(sound, 0.18, 2 * G5, 0.7, 0.45);
      break;
    case SoundCue::GameOver:
      AddBell(sound, 0.0, G4, 0.6, 0.6);
      AddBell(sound, 0.22, E4, 0.6, 0.6);
      // The longest and lowest note comes last, which makes the whole cue about 1.54 s long.
      AddBell(sound, 0.44, C4, 1.1, 0.7);
      break;
    case SoundCue::Pause:
      AddBell(sound, 0.0, D6, 0.25, 0.4);
      AddBell(sound, 0.08, A5, 0.35, 0.4);
      break;
    case SoundCue::Resume:
      AddBell(sound, 0.0, A5, 0.25, 0.4);
      AddBell(sound, 0.08, D6, 0.35, 0.4);
      break;
    case SoundCue::Menu: AddBell(sound, 0.0, D5 * 2, 0.06, 0.3); break;
    case SoundCue::Silence: break;
  }
  return sound;
}

// Scaled so that the loudest sample reaches its share of CuePeak (loudness 1 is the peak itself).
std::vector<int16_t> ToSamples(const std::vector<float>& sound) {
  std::vector<int16_t> samples(sound.size());
  std::transform(sound.begin(), sound.end(), samples.begin(), [](float value) {
    // Clamped first, since overlapping notes or a knock's added noise can pass 1. A value of 0.8
    // becomes 0.8 * 0.3 * 32767, rounded to 7864.
    const double scaled = std::clamp(static_cast<double>(value), -1.0, 1.0) * CuePeak * 32767.0;
    return static_cast<int16_t>(std::lround(scaled));
  });
  return samples;
}

}  // namespace

CueSounds::CueSounds() {
  for (int i = 0; i < SoundCueCount; ++i)
    m_samples[static_cast<std::size_t>(i)] = ToSamples(Compose(static_cast<SoundCue>(i)));
}

// The span points into m_samples, so it must not outlive this object. A cue outside the array
// gives an empty span.
std::span<const int16_t> CueSounds::Samples(SoundCue cue) const {
  const auto index = static_cast<std::size_t>(cue);
  return index < m_samples.size() ? std::span<const int16_t>(m_samples[index]) : std::span<const int16_t>();
}

/*
 * Judges the cues by their raw 16-bit samples: length, loudness, edges and pitch, and whether a
 * second synthesis gives the same samples. The parameterised test runs once for each number from 0
 * up to SoundCueCount, so a cue added within that range is covered without a new test. The tests
 * share one CueSounds; the repeatability test builds another to compare with it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>

#include "sound/cue_sounds.h"
#include "tests/sound/shared_cue_sounds.h"

namespace {

int Peak(std::span<const int16_t> samples) {
  int peak = 0;
  for (int16_t sample : samples) peak = std::max(peak, std::abs(int{sample}));
  return peak;
}

// The strength of one frequency in the samples (a single bin of a Fourier transform).
double Strength(std::span<const int16_t> samples, double frequency) {
  // Summing against both a cosine and a sine makes the result independent of the tone's phase.
  double re = 0.0;
  double im = 0.0;
  for (std::size_t i = 0; i < samples.size(); ++i) {
    const double angle = 2.0 * std::numbers::pi * frequency * static_cast<double>(i) / SampleRate;
    re += samples[i] * std::cos(angle);
    im += samples[i] * std::sin(angle);
  }
  return std::hypot(re, im);
}

// The strongest frequency between 100 Hz and 4 kHz, to the nearest 5 Hz.
double Pitch(std::span<const int16_t> samples) {
  double best = 0.0;
  // Below any real strength, so the first candidate is taken even from silent samples; a tie keeps
  // the lower frequency.
  double bestStrength = -1.0;
  for (double frequency = 100.0; frequency <= 4000.0; frequency += 5.0) {
    const double strength = Strength(samples, frequency);
    if (strength > bestStrength) {
      bestStrength = strength;
      best = frequency;
    }
  }
  return best;
}

class EveryCue : public testing::TestWithParam<int> {};

TEST_P(EveryCue, IsShortQuietAndStartsAndEndsWithoutAClick) {
  const auto cue = static_cast<SoundCue>(GetParam());
  const std::span<const int16_t> samples = Sounds().Samples(cue);
  if (cue == SoundCue::Silence) {
    EXPECT_TRUE(samples.empty());
    return;
  }
  ASSERT_FALSE(samples.empty());
  EXPECT_LE(samples.size(), static_cast<std::size_t>(2 * SampleRate)) << "longer than two seconds";
  // The cast drops the fraction, so one step is added to allow for rounding.
  EXPECT_LE(Peak(samples), static_cast<int>(CuePeak * 32767) + 1);
  EXPECT_GT(Peak(samples), 32767 / 50) << "too quiet to hear";
  // A click is a jump from or to silence, so both ends must lie near zero.
  EXPECT_LT(std::abs(int{samples.front()}), 500);
  EXPECT_LT(std::abs(int{samples.back()}), 50);
}

INSTANTIATE_TEST_SUITE_P(Cues, EveryCue, testing::Range(0, SoundCueCount),
                         [](const testing::TestParamInfo<int>& generated) {
                           return std::string(SoundCueName(static_cast<SoundCue>(generated.param)));
                         });

TEST(CueSoundsTest, EachRowOfAChainRingsAStepHigherThanTheOneBefore) {
  double previous = 0.0;
  for (SoundCue cue : {SoundCue::Row1, SoundCue::Row2, SoundCue::Row3, SoundCue::Row4}) {
    // first() needs a cue at least a fifth of a second long.
    const double pitch = Pitch(Sounds().Samples(cue).first(SampleRate / 5));
    // After a step at 400 Hz the next must lie above 420 Hz.
    EXPECT_GT(pitch, previous * 1.05) << SoundCueName(cue) << " at " << pitch << " Hz";
    previous = pitch;
  }
}

TEST(CueSoundsTest, TheSoundsAreTheSameAtEveryStart) {
  const CueSounds again;
  for (int i = 0; i < SoundCueCount; ++i) {
    const auto cue = static_cast<SoundCue>(i);
    EXPECT_TRUE(std::ranges::equal(again.Samples(cue), Sounds().Samples(cue))) << SoundCueName(cue);
  }
}

}  // namespace

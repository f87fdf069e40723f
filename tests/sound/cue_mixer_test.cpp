/*
 * Hands cues to a mixer and compares the blocks it then fills, sample by sample, with the stored
 * sounds those cues stand for. GoogleTest builds a new fixture for each test, so no cue carries
 * over from one test to the next, while the sounds come from a shared set. Every call of Next
 * moves playback on, so the order and the sizes of the blocks decide which part of a sound a
 * comparison must expect.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "sound/cue_mixer.h"
#include "tests/sound/shared_cue_sounds.h"

namespace {

class CueMixerTest : public testing::Test {
 protected:
  // The next n samples the device would be given.
  std::vector<int16_t> Next(std::size_t n) {
    std::vector<int16_t> block(n, int16_t{123});  // not silence: Fill must write every sample
    mixer.Fill(block);
    return block;
  }
  static bool Silent(const std::vector<int16_t>& block) {
    return std::ranges::all_of(block, [](int16_t sample) { return sample == 0; });
  }
  static std::vector<int16_t> Part(std::span<const int16_t> samples, std::size_t from, std::size_t n) {
    return {samples.begin() + static_cast<std::ptrdiff_t>(from),
            samples.begin() + static_cast<std::ptrdiff_t>(from + n)};
  }

  CueMixer mixer{Sounds()};
};

TEST_F(CueMixerTest, NothingHandedOverIsSilence) { EXPECT_TRUE(Silent(Next(512))); }

TEST_F(CueMixerTest, ACuePlaysItsSoundAcrossBlocksAndThenFallsSilent) {
  const std::span<const int16_t> land = Sounds().Samples(SoundCue::Land);
  mixer.Hand(SoundCue::Land);
  EXPECT_EQ(Next(512), Part(land, 0, 512));
  EXPECT_EQ(Next(512), Part(land, 512, 512));
  // The 1024 samples already taken leave land.size() - 1024 to come, so this block runs past the
  // sound's end. The sound must be longer than 1024 samples, or the unsigned subtraction below
  // wraps.
  std::vector<int16_t> rest = Next(land.size());
  EXPECT_EQ(std::vector<int16_t>(rest.begin(), rest.begin() + static_cast<std::ptrdiff_t>(land.size() - 1024)),
            Part(land, 1024, land.size() - 1024));
  EXPECT_TRUE(Silent(Next(512)));
}

TEST_F(CueMixerTest, CuesHandedOverTogetherSoundTogether) {
  const std::span<const int16_t> move = Sounds().Samples(SoundCue::Move);
  const std::span<const int16_t> turn = Sounds().Samples(SoundCue::Turn);
  mixer.Hand(SoundCue::Move);
  mixer.Hand(SoundCue::Turn);
  const std::vector<int16_t> block = Next(256);
  // The sum is an int, so the two sounds must together stay within 16 bits here.
  for (std::size_t i = 0; i < block.size(); ++i) ASSERT_EQ(block[i], move[i] + turn[i]) << "sample " << i;
}

TEST_F(CueMixerTest, SilenceStopsEverythingThatSounds) {
  mixer.Hand(SoundCue::GameOver);
  mixer.Hand(SoundCue::Level);
  EXPECT_FALSE(Silent(Next(512)));
  mixer.Hand(SoundCue::Silence);
  EXPECT_TRUE(Silent(Next(512)));
}

TEST_F(CueMixerTest, AFullRingForgetsCuesInsteadOfWaiting) {
  const std::size_t moveLength = Sounds().Samples(SoundCue::Move).size();
  // Nothing is read between these calls, so the ring cannot drain.
  for (std::size_t i = 0; i < 10 * CueMixer::QueueSize; ++i) mixer.Hand(SoundCue::Move);
  // The cues that were kept start together, so one move's length plays them all out.
  EXPECT_FALSE(Silent(Next(moveLength)));
  EXPECT_TRUE(Silent(Next(512))) << "the cues beyond the ring's size were forgotten, not kept for later";
  mixer.Hand(SoundCue::Row1);
  EXPECT_EQ(Next(64), Part(Sounds().Samples(SoundCue::Row1), 0, 64)) << "the ring takes cues again once read";
}

TEST_F(CueMixerTest, MoreCuesThanVoicesKeepTheVoicesAndClipInsteadOfWrappingAround) {
  const std::span<const int16_t> drop = Sounds().Samples(SoundCue::Drop);
  for (std::size_t i = 0; i < CueMixer::VoiceCount + 3; ++i) mixer.Hand(SoundCue::Drop);
  const std::vector<int16_t> block = Next(drop.size());
  bool clipped = false;
  for (std::size_t i = 0; i < block.size(); ++i) {
    // Summed in 32 bits so that the limits can be passed: 40000 must come out as 32767, not wrap
    // to -25536.
    const int32_t sum = static_cast<int32_t>(CueMixer::VoiceCount) * drop[i];
    ASSERT_EQ(block[i], std::clamp(sum, int32_t{INT16_MIN}, int32_t{INT16_MAX})) << "sample " << i;
    clipped = clipped || sum > INT16_MAX || sum < INT16_MIN;
  }
  EXPECT_TRUE(clipped) << "the case does not reach the limits";
}

}  // namespace

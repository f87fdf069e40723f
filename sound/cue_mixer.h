#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <span>

#include "game/sound_cue.h"
#include "sound/cue_sounds.h"

// Hands cues from the game's thread to the sound device's thread and mixes them there. Hand() only
// writes one byte into a ring and never waits; a full ring forgets the cue. Fill() runs on the
// device's thread: it starts the cues handed over since its last call, then adds up every sound
// still playing into the block, as many at once as there are voices (the oldest gives way).
// Silence stops every sound that plays.
class CueMixer {
 public:
  explicit CueMixer(const CueSounds& sounds) : m_sounds(sounds) {}

  // The game's thread.
  void Hand(SoundCue cue);

  // The device's thread.
  void Fill(std::span<int16_t> block);

  static constexpr std::size_t QueueSize = 64;
  static constexpr std::size_t VoiceCount = 8;

 private:
  struct Voice {
    std::span<const int16_t> samples;
    std::size_t position = 0;
  };
  void Start(SoundCue cue);

  const CueSounds& m_sounds;
  std::array<std::atomic<uint8_t>, QueueSize> m_queue{};
  std::atomic<std::size_t> m_written{0};  // cues handed over, ever; only the game's thread writes it
  std::atomic<std::size_t> m_read{0};     // cues started, ever; only the device's thread writes it
  std::array<Voice, VoiceCount> m_voices{};
};

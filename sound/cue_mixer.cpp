/*
 * Passes cues through a single-producer, single-consumer ring without locks, and mixes them by
 * summing samples. The two counters only count up, their difference is the number of cues waiting,
 * and the remainder by QueueSize picks the slot. Voices belong to the device's thread alone, so
 * they need no synchronisation.
 */
#include "sound/cue_mixer.h"

#include <algorithm>

void CueMixer::Hand(SoundCue cue) {
  const std::size_t written = m_written.load(std::memory_order_relaxed);
  if (written - m_read.load(std::memory_order_acquire) >= QueueSize) return;
  m_queue[written % QueueSize].store(static_cast<uint8_t>(cue), std::memory_order_relaxed);
  // The release makes the cue's byte visible before the count that announces it; Fill's acquire
  // pairs with it.
  m_written.store(written + 1, std::memory_order_release);
}

void CueMixer::Start(SoundCue cue) {
  if (cue == SoundCue::Silence) {
    m_voices.fill(Voice{});
    return;
  }
  const std::span<const int16_t> samples = m_sounds.Samples(cue);
  if (samples.empty()) return;
  // A free voice if there is one, else the one that has played longest.
  const auto free = std::find_if(m_voices.begin(), m_voices.end(),
                                 [](const Voice& voice) { return voice.position >= voice.samples.size(); });
  const auto oldest = std::max_element(m_voices.begin(), m_voices.end(),
                                       [](const Voice& a, const Voice& b) { return a.position < b.position; });
  *(free != m_voices.end() ? free : oldest) = Voice{samples, 0};
}

void CueMixer::Fill(std::span<int16_t> block) {
  const std::size_t written = m_written.load(std::memory_order_acquire);
  std::size_t read = m_read.load(std::memory_order_relaxed);
  for (; read != written; ++read)
    Start(static_cast<SoundCue>(m_queue[read % QueueSize].load(std::memory_order_relaxed)));
  // Published only after the slots are read, so that Hand cannot overwrite a waiting cue.
  m_read.store(read, std::memory_order_release);

  std::fill(block.begin(), block.end(), int16_t{0});
  for (Voice& voice : m_voices) {
    const std::size_t count =
        std::min(block.size(), voice.samples.size() - std::min(voice.position, voice.samples.size()));
    for (std::size_t i = 0; i < count; ++i) {
      // Summed in 32 bits, then clamped: 30000 + 10000 gives 32767 instead of wrapping to a
      // negative sample.
      const int32_t sum = block[i] + voice.samples[voice.position + i];
      block[i] = static_cast<int16_t>(std::clamp(sum, int32_t{INT16_MIN}, int32_t{INT16_MAX}));
    }
    voice.position += count;
  }
}

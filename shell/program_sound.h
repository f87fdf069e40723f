#pragma once

#include <functional>
#include <iosfwd>
#include <memory>

#include "game/sound_cue.h"
#include "platform/win/native_audio.h"
#include "sound/cue_mixer.h"
#include "sound/cue_sounds.h"

// The program's sounds: every cue made once when the output opens, and the sound device's own
// thread mixing them. The game's thread only hands cue ids over and never waits.
class ProgramSound : private NativeAudioSource {
 public:
  ProgramSound() = default;
  ~ProgramSound() override;
  ProgramSound(const ProgramSound&) = delete;
  ProgramSound& operator=(const ProgramSound&) = delete;

  // Makes the sounds (once) and opens the output, muted from the start or not. Without a device,
  // or with one that refuses, the program plays on silently and err hears why in one line.
  void Open(bool muted, std::ostream& err);
  // Stops the device's thread; nothing sounds after it returns.
  void Close();

  // Hands the cue to the device's thread; forgotten while muted or without an output.
  void Play(SoundCue cue);
  bool IsMuted() const { return m_bMuted; }
  // Muting also stops whatever still sounds.
  void SetMuted(bool muted);

  // Tells of every cue the program plays, whether or not a device hears it: for tests.
  std::function<void(SoundCue)> m_onCue;

 private:
  void Fill(std::span<int16_t> samples) override;

  std::unique_ptr<CueSounds> m_sounds;
  std::unique_ptr<CueMixer> m_mixer;
  std::unique_ptr<NativeAudio> m_audio;
  bool m_bMuted = false;
};

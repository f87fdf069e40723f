#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <thread>

#include "game/sound_cue.h"
#include "platform/win/native_audio.h"

// The program's sounds: every cue made once when the output opens, and the sound device's own
// thread mixing them. The device is opened and closed on a thread of its own, so that a sound
// system that does not answer holds up neither the window nor the game nor the close; the game's
// thread only hands cue ids over and never waits.
class ProgramSound {
 public:
  using OutputOpener =
      std::function<std::unique_ptr<NativeAudio>(int32_t sampleRate, NativeAudioSource& source, std::string& error)>;

  // How long a close waits for the device to close before the program ends without it.
  static constexpr std::chrono::milliseconds CloseLimit{500};

  ProgramSound() = default;
  ~ProgramSound();
  ProgramSound(const ProgramSound&) = delete;
  ProgramSound& operator=(const ProgramSound&) = delete;

  // Starts opening the output, muted from the start or not, and returns at once: cues played
  // before it opens are not heard. Without a device, with one that refuses, or one that is lost
  // later, the program plays on silently and err hears why in one line (from the device's thread).
  void Open(bool muted, std::ostream& err);
  // Stops the device's thread, waiting for it at most CloseLimit; nothing sounds after it returns
  // but a device that did not close by then, which is left to end with the process (err hears of
  // it). Whatever must be kept is kept before: nothing waits on the sound after this.
  void Close();

  // Hands the cue to the device's thread; forgotten while muted or without an output.
  void Play(SoundCue cue);
  bool IsMuted() const { return m_bMuted; }
  // Muting also stops whatever still sounds.
  void SetMuted(bool muted);

  // Tells of every cue the program plays, whether or not a device hears it: for tests.
  std::function<void(SoundCue)> m_onCue;
  // What opens the output instead of OpenNativeAudio: a test's stand-in device; empty for the real one.
  OutputOpener m_openOutput;

 private:
  struct Output;

  std::shared_ptr<Output> m_output;  // shared with the device's thread, which may outlive this
  std::thread m_thread;
  bool m_bMuted = false;
};

#pragma once

#include <SDL.h>

#include <atomic>

#include "platform/win/native_audio.h"

// The sound output through SDL's audio: one device, opened once, whose callback runs on SDL's
// audio thread and hands each block to the source. SDL converts to whatever the device takes.
// Opened and closed on a thread other than the one that runs SDL's video and events (the shell's
// ProgramSound does so), it starts and stops SDL's audio on its own, outside SDL's counts of what
// is started, which SDL_InitSubSystem keeps without a lock; and as that thread is none of SDL's
// own, what SDL keeps for the thread (its last error) is let go once the output has failed to open
// or has closed.
class SdlAudio : public NativeAudio {
 public:
  static std::unique_ptr<SdlAudio> Open(int32_t sampleRate, NativeAudioSource& source, std::string& error);
  ~SdlAudio() override;
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

 private:
  explicit SdlAudio(NativeAudioSource& source) : m_source(source) {}
  static void Callback(void* source, Uint8* stream, int length);
  // SDL's events as they are pushed, on whichever thread pushes them: the device's loss among them.
  static int WatchEvent(void* audio, SDL_Event* event);
  void TellOfLoss();

  NativeAudioSource& m_source;
  std::atomic<SDL_AudioDeviceID> m_device = 0;
  std::atomic<bool> m_bLost = false;
};

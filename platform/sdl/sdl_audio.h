#pragma once

#include <SDL.h>

#include "platform/sdl/open_native_audio.h"

// The sound output through SDL's audio: one device, opened once, whose callback runs on SDL's
// audio thread and hands each block to the source. SDL converts to whatever the device takes.
class SdlAudio : public NativeAudio {
 public:
  static std::unique_ptr<SdlAudio> Open(int32_t sampleRate, NativeAudioSource& source, std::string& error);
  ~SdlAudio() override;
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

 private:
  SdlAudio() = default;
  static void Callback(void* source, Uint8* stream, int length);

  SDL_AudioDeviceID m_device = 0;
};

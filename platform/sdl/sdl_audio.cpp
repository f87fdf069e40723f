#include "platform/sdl/sdl_audio.h"

#include <dlfcn.h>

namespace {

void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

// Without a sound card, ALSA's library (which SDL loads when no sound server answers) writes its own
// complaints to standard error, line after line. They go nowhere instead: the program says in one
// line of its own that it has no sound. The library stays loaded, as SDL keeps it too.
void QuietenAlsa() {
  void* const alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
  if (alsa == nullptr) return;
  using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
  const auto setHandler = reinterpret_cast<int (*)(Handler)>(dlsym(alsa, "snd_lib_error_set_handler"));
  if (setHandler != nullptr) setHandler(&IgnoreAlsaError);
}

}  // namespace

std::unique_ptr<NativeAudio> OpenNativeAudio(int32_t sampleRate, NativeAudioSource& source, std::string& error) {
  return SdlAudio::Open(sampleRate, source, error);
}

std::unique_ptr<SdlAudio> SdlAudio::Open(int32_t sampleRate, NativeAudioSource& source, std::string& error) {
  QuietenAlsa();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = SDL_GetError();
    return nullptr;
  }
  std::unique_ptr<SdlAudio> audio(new SdlAudio);
  SDL_AudioSpec wanted{};
  wanted.freq = sampleRate;
  wanted.format = AUDIO_S16SYS;
  wanted.channels = 1;
  wanted.samples = 512;  // about 23 ms at 22050 Hz: a cue is heard within two ticks
  wanted.callback = &SdlAudio::Callback;
  wanted.userdata = &source;
  SDL_AudioSpec obtained{};
  audio->m_device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
  if (audio->m_device == 0) {
    error = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  SDL_PauseAudioDevice(audio->m_device, 0);
  return audio;
}

SdlAudio::~SdlAudio() {
  SDL_CloseAudioDevice(m_device);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudio::Callback(void* source, Uint8* stream, int length) {
  // The device was opened for 16-bit samples; SDL converts them for the device itself.
  static_cast<NativeAudioSource*>(source)->Fill(
      std::span(reinterpret_cast<int16_t*>(stream), static_cast<std::size_t>(length) / sizeof(int16_t)));
}

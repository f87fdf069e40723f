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

void NoteNativeCue(const char*) {}

std::unique_ptr<SdlAudio> SdlAudio::Open(int32_t sampleRate, NativeAudioSource& source, std::string& error) {
  QuietenAlsa();
  // SDL_AUDIODRIVER chooses the driver, as SDL_InitSubSystem would let it.
  if (SDL_AudioInit(nullptr) != 0) {
    error = SDL_GetError();
    SDL_TLSCleanup();
    return nullptr;
  }
  std::unique_ptr<SdlAudio> audio(new SdlAudio(source));
  SDL_AddEventWatch(&SdlAudio::WatchEvent, audio.get());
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
    return nullptr;
  }
  // A device lost before its number was known here was not recognised by the watch.
  if (SDL_GetAudioDeviceStatus(audio->m_device) == SDL_AUDIO_STOPPED) audio->TellOfLoss();
  SDL_PauseAudioDevice(audio->m_device, 0);
  return audio;
}

SdlAudio::~SdlAudio() {
  SDL_DelEventWatch(&SdlAudio::WatchEvent, this);
  if (m_device != 0) SDL_CloseAudioDevice(m_device);
  SDL_AudioQuit();
  SDL_TLSCleanup();
}

void SdlAudio::Callback(void* source, Uint8* stream, int length) {
  // The device was opened for 16-bit samples; SDL converts them for the device itself.
  static_cast<NativeAudioSource*>(source)->Fill(
      std::span(reinterpret_cast<int16_t*>(stream), static_cast<std::size_t>(length) / sizeof(int16_t)));
}

int SdlAudio::WatchEvent(void* audio, SDL_Event* event) {
  auto* self = static_cast<SdlAudio*>(audio);
  // Devices that were never opened go with the number 0.
  const SDL_AudioDeviceID device = self->m_device;
  if (event->type == SDL_AUDIODEVICEREMOVED && event->adevice.iscapture == 0 && device != 0 &&
      event->adevice.which == device) {
    self->TellOfLoss();
  }
  return 1;
}

void SdlAudio::TellOfLoss() {
  if (!m_bLost.exchange(true)) m_source.Lost();
}

#include "platform/web/open_native_audio.h"

// The browser build is silent: the program plays on without a sound device, as on a desktop that
// has none.
std::unique_ptr<NativeAudio> OpenNativeAudio(int32_t /*sampleRate*/, NativeAudioSource& /*source*/,
                                             std::string& error) {
  error = "the browser build plays no sound";
  return nullptr;
}

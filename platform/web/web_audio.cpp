#include <emscripten.h>

#include <cstddef>
#include <vector>

#include "platform/win/native_audio.h"

namespace {

// The page's side of the sound lives in page.js (Module.page): a Web Audio context that asks the
// program for each block of samples on the page's own thread.
// clang-format off
EM_JS(int, PageOpenAudio, (void* handle, int32_t sampleRate, int32_t blockSize), {
  return Module.page.openAudio(handle, sampleRate, blockSize);
});
EM_JS(void, PageCloseAudio, (), { Module.page.closeAudio(); });
EM_JS(void, PageHeardCue, (const char* name), {
  if (Module.page.cueHeard) Module.page.cueHeard(UTF8ToString(name));
});
// clang-format on

// About 23 ms at 22050 Hz, as on the desktop: a cue is heard within two ticks.
constexpr int32_t BlockSize = 512;

class WebAudio : public NativeAudio {
 public:
  explicit WebAudio(NativeAudioSource& source) : m_source(source) {}
  ~WebAudio() override { PageCloseAudio(); }
  WebAudio(const WebAudio&) = delete;
  WebAudio& operator=(const WebAudio&) = delete;

  const int16_t* Fill(std::size_t count) {
    m_block.resize(count);
    m_source.Fill(m_block);
    return m_block.data();
  }

 private:
  NativeAudioSource& m_source;
  std::vector<int16_t> m_block;
};

}  // namespace

// Called by the page for each block Web Audio plays: the samples, from the program's mixer.
extern "C" EMSCRIPTEN_KEEPALIVE const int16_t* dropwheel_page_audio_block(void* handle, int count) {
  return static_cast<WebAudio*>(handle)->Fill(count > 0 ? static_cast<std::size_t>(count) : 0);
}

std::unique_ptr<NativeAudio> OpenNativeAudio(int32_t sampleRate, NativeAudioSource& source, std::string& error) {
  auto audio = std::make_unique<WebAudio>(source);
  if (PageOpenAudio(audio.get(), sampleRate, BlockSize) == 0) {
    error = "this browser has no Web Audio at the game's sample rate";
    return nullptr;
  }
  return audio;
}

void NoteNativeCue(const char* name) { PageHeardCue(name); }

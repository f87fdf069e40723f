#pragma once

#include <cstdint>
#include <span>

// The program's one sound output, as the window layer sees it: a stream of 16-bit mono samples
// that the sound system's own thread asks for, block by block. The window system behind it (SDL)
// implements this and nothing else reaches it; the shell opens it through
// platform/sdl/open_native_audio.h (platform/web/open_native_audio.h in the browser build).

// What fills the stream. Fill runs on the sound system's thread, must return quickly and must
// never wait on the program's own thread.
class NativeAudioSource {
 public:
  virtual ~NativeAudioSource() = default;
  virtual void Fill(std::span<int16_t> samples) = 0;
};

// An open output: it plays from the moment it opens until it is destroyed, which stops the
// sound system's calls before it returns.
class NativeAudio {
 public:
  virtual ~NativeAudio() = default;
};

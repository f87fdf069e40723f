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
  // The device went away while open (unplugged, or its sound server ended): no Fill follows.
  // Called at most once, from any thread; must return quickly.
  virtual void Lost() = 0;
};

// An open output: it plays from the moment it opens until it is destroyed, which stops the
// sound system's calls before it returns. Opening and destroying it may wait on the sound system
// for as long as that takes (a sound server that stops answering never returns), so the shell does
// both off the game's thread.
class NativeAudio {
 public:
  virtual ~NativeAudio() = default;
};

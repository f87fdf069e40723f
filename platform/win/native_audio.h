#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

// The program's one sound output, as the window layer sees it: a stream of 16-bit mono samples
// that the sound system's own thread asks for, block by block. The back end the program is linked
// with (see native_screen.h) implements this and defines OpenNativeAudio and NoteNativeCue below;
// nothing else reaches it.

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

// Opens the default sound device at the sample rate. Null when there is none or it refuses: error
// then says why. A device that goes away later tells its source (NativeAudioSource::Lost).
std::unique_ptr<NativeAudio> OpenNativeAudio(int32_t sampleRate, NativeAudioSource& source, std::string& error);

// Told of every cue the program plays, by its name, heard or not: the browser page hands it to its
// tests; the desktop has no use for it.
void NoteNativeCue(const char* name);

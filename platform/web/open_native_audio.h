#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/win/native_audio.h"

// Where the browser build's sound output is chosen: the shell (shell/program_sound.cpp) opens it
// through this one function, which web_audio.cpp defines, as platform/sdl defines it on the
// desktop.

// The page's Web Audio, which asks for the program's samples block by block on the page's own
// thread. Null where the browser has none (or not at the sample rate): error says so, and the page
// tells the player once. It plays once the player has first tapped or pressed a key.
std::unique_ptr<NativeAudio> OpenNativeAudio(int32_t sampleRate, NativeAudioSource& source, std::string& error);

// Tells the page of a cue the program plays, by its name, whether or not it is heard (the page's
// tests read them).
void TellPageOfCue(const char* name);

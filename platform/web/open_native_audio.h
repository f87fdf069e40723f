#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/win/native_audio.h"

// Where the browser build's sound output is chosen: the shell (shell/program_sound.cpp) opens it
// through this one function, which web_audio.cpp defines, as platform/sdl defines it on the
// desktop.

// Always null: the page plays no sound, and error says so.
std::unique_ptr<NativeAudio> OpenNativeAudio(int32_t sampleRate, NativeAudioSource& source, std::string& error);

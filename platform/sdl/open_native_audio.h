#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/win/native_audio.h"

// Where the program's sound system is chosen: the shell (shell/program_sound.cpp) opens its sound
// output through this one function, and the library that defines it is the one linked in, so
// dropwheel_shell links dropwheel_sdl for it alone. SdlAudio (sdl_audio.cpp) defines it.

// Opens the default sound device at the sample rate. Null when there is none or it refuses: error
// then says why. A device that goes away later simply stops asking for samples.
std::unique_ptr<NativeAudio> OpenNativeAudio(int32_t sampleRate, NativeAudioSource& source, std::string& error);

#pragma once

#include <cstdint>
#include <vector>

// The few voices every cue is made of, added into a buffer of samples in -1..1 at SampleRate.
// Each starts and ends at silence, so that no cue clicks.

inline constexpr int32_t SampleRate = 22050;

// A struck bell: a sine at the frequency with two quieter, inharmonic partials above it, all
// dying away over the duration (in seconds), which begins at start seconds into the buffer.
void AddBell(std::vector<float>& buffer, double start, double frequency, double duration, double loudness);

// A soft knock: a sine gliding from one frequency to another and dying away quickly, with a
// breath of noise over it, like a boot in snow.
void AddKnock(std::vector<float>& buffer, double start, double fromFrequency, double toFrequency, double duration,
              double loudness);

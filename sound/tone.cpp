#include "sound/tone.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double Attack = 0.004;  // seconds of fade-in: long enough not to click, short enough to strike

// The envelope at t seconds of a sound of the given duration: a short rise, then an exponential
// fall that reaches silence exactly at the end.
double Envelope(double t, double duration, double decay) {
  const double rise = std::min(1.0, t / Attack);
  const double fall = std::exp(-decay * t / duration);
  const double end = std::exp(-decay);
  return rise * std::max(0.0, (fall - end) / (1.0 - end));
}

// The buffer grown to hold a sound of the duration starting at start, and the sound's first sample.
std::size_t Reserve(std::vector<float>& buffer, double start, double duration) {
  const auto first = static_cast<std::size_t>(start * SampleRate);
  const auto length = static_cast<std::size_t>(duration * SampleRate);
  if (buffer.size() < first + length) buffer.resize(first + length, 0.0f);
  return first;
}

}  // namespace

void AddBell(std::vector<float>& buffer, double start, double frequency, double duration, double loudness) {
  constexpr struct {
    double ratio, level, decay;
  } Partials[] = {{1.0, 1.0, 5.0}, {2.76, 0.18, 8.0}, {5.40, 0.06, 12.0}};
  const std::size_t first = Reserve(buffer, start, duration);
  const auto length = static_cast<std::size_t>(duration * SampleRate);
  for (std::size_t i = 0; i < length; ++i) {
    const double t = static_cast<double>(i) / SampleRate;
    double value = 0.0;
    for (const auto& partial : Partials) {
      value += partial.level * Envelope(t, duration, partial.decay) *
               std::sin(2.0 * std::numbers::pi * frequency * partial.ratio * t);
    }
    buffer[first + i] += static_cast<float>(loudness * value);
  }
}

void AddKnock(std::vector<float>& buffer, double start, double fromFrequency, double toFrequency, double duration,
              double loudness) {
  const std::size_t first = Reserve(buffer, start, duration);
  const auto length = static_cast<std::size_t>(duration * SampleRate);
  double phase = 0.0;
  uint32_t noise = 0x2545F491u;  // a fixed seed: the same sound every start
  for (std::size_t i = 0; i < length; ++i) {
    const double t = static_cast<double>(i) / SampleRate;
    const double frequency = fromFrequency + (toFrequency - fromFrequency) * t / duration;
    phase += 2.0 * std::numbers::pi * frequency / SampleRate;
    noise = noise * 1664525u + 1013904223u;
    const double hiss = (static_cast<double>(noise >> 8) / double(1u << 24)) * 2.0 - 1.0;
    const double envelope = Envelope(t, duration, 6.0);
    buffer[first + i] += static_cast<float>(loudness * envelope * (std::sin(phase) + 0.15 * hiss));
  }
}

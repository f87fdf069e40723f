/*
 * Connects the game's cues to the audio device: Play hands them to the mixer, and the device
 * fetches the mixed samples through Fill.
 */
#include "shell/program_sound.h"

#include <ostream>
#include <string>

#ifdef __EMSCRIPTEN__
#include "platform/web/open_native_audio.h"
#else
#include "platform/sdl/open_native_audio.h"
#endif

ProgramSound::~ProgramSound() { Close(); }

void ProgramSound::Open(bool muted, std::ostream& err) {
  m_bMuted = muted;
  if (m_audio != nullptr) return;
  // The mixer must exist before the device opens, because Fill uses it unchecked.
  if (m_sounds == nullptr) {
    m_sounds = std::make_unique<CueSounds>();
    m_mixer = std::make_unique<CueMixer>(*m_sounds);
  }
  std::string error;
  m_audio = OpenNativeAudio(SampleRate, *this, error);
  if (m_audio == nullptr) err << "dropwheel: no sound: " << error << '\n';
}

void ProgramSound::Close() { m_audio.reset(); }

void ProgramSound::Play(SoundCue cue) {
  if (m_bMuted) return;
  if (m_onCue) m_onCue(cue);
  if (m_audio != nullptr) m_mixer->Hand(cue);
}

void ProgramSound::SetMuted(bool muted) {
  // Sent before the flag changes, because Play drops cues once muted.
  if (muted && !m_bMuted) Play(SoundCue::Silence);
  m_bMuted = muted;
}

void ProgramSound::Fill(std::span<int16_t> samples) { m_mixer->Fill(samples); }

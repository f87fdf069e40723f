#include "shell/program_sound.h"

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <ostream>
#include <span>

#include "platform/win/native_audio.h"
#include "platform/win/native_screen.h"
#include "sound/cue_mixer.h"
#include "sound/cue_sounds.h"

// What the device's thread and the game's thread share. The device's thread holds it for as long
// as it runs, so that a device left behind at close still has its sounds and its mixer.
struct ProgramSound::Output final : NativeAudioSource {
  explicit Output(std::ostream& errors) : err(errors) {}

  // The device's thread: makes the sounds (the game's thread has better things to do) and opens
  // the output, which may take as long as the sound system keeps it waiting.
  void Open(const OutputOpener& openOutput) {
    sounds = std::make_unique<CueSounds>();
    mixer = std::make_unique<CueMixer>(*sounds);
    std::string error;
    std::unique_ptr<NativeAudio> opened = openOutput(SampleRate, *this, error);
    const std::lock_guard lock(mutex);
    if (opened == nullptr) {
      Say("dropwheel: no sound: " + error);
      return;
    }
    audio = std::move(opened);
    playing = true;
  }

  // The device's thread: keeps the output open until the close asks, then closes it.
  void PlayUntilClosed() {
    std::unique_lock lock(mutex);
    changed.wait(lock, [this] { return closing; });
    playing = false;
    std::unique_ptr<NativeAudio> closed = std::move(audio);
    lock.unlock();
    closed.reset();
    lock.lock();
    ended = true;
    changed.notify_all();
  }

  // The game's thread: asks the device's thread to close the output and end; whether it ended
  // within the limit.
  bool AskToClose(std::chrono::milliseconds limit) {
    std::unique_lock lock(mutex);
    closing = true;
    changed.notify_all();
    return changed.wait_for(lock, limit, [this] { return ended; });
  }

  void Fill(std::span<int16_t> samples) override { mixer->Fill(samples); }

  void Lost() override {
    if (!lost.exchange(true)) Say("dropwheel: no more sound: the sound device was lost");
  }

  // One whole line in one write, whichever thread says it.
  void Say(const std::string& line) { err << line + '\n'; }

  std::ostream& err;
  std::unique_ptr<CueSounds> sounds;
  std::unique_ptr<CueMixer> mixer;
  std::unique_ptr<NativeAudio> audio;
  std::atomic<bool> playing = false;  // the output is open: the mixer takes cues
  std::atomic<bool> lost = false;
  std::mutex mutex;
  std::condition_variable changed;
  bool closing = false;
  bool ended = false;  // the output is closed and the device's thread about to end
};

ProgramSound::~ProgramSound() { Close(); }

void ProgramSound::Open(bool muted, std::ostream& err) {
  m_bMuted = muted;
  if (m_output != nullptr) return;
  m_output = std::make_shared<Output>(err);
  OutputOpener open = m_openOutput ? m_openOutput : OutputOpener(&OpenNativeAudio);
  if (!NativeThreadsAvailable()) {
    // A page has no thread to open it on, and the browser's sound never keeps it waiting.
    m_output->Open(open);
    return;
  }
  m_thread = std::thread([output = m_output, open = std::move(open)] {
    output->Open(open);
    output->PlayUntilClosed();
  });
}

void ProgramSound::Close() {
  if (m_output == nullptr) return;
  if (!m_thread.joinable()) {
    // Opened in place, where no thread could: closed in place too.
    m_output->AskToClose(std::chrono::milliseconds(0));
    m_output->PlayUntilClosed();
  } else if (m_output->AskToClose(CloseLimit)) {
    m_thread.join();
  } else {
    m_thread.detach();
    m_output->Say("dropwheel: the sound device does not answer; closing without it");
  }
  m_output.reset();
}

void ProgramSound::Play(SoundCue cue) {
  if (m_bMuted) return;
  NoteNativeCue(SoundCueName(cue));
  if (m_onCue) m_onCue(cue);
  if (m_output != nullptr && m_output->playing && !m_output->lost) m_output->mixer->Hand(cue);
}

void ProgramSound::SetMuted(bool muted) {
  // Sent before the flag changes, because Play drops cues once muted.
  if (muted && !m_bMuted) Play(SoundCue::Silence);
  m_bMuted = muted;
}

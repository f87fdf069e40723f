#include "shell/sound_choice.h"

#include <condition_variable>
#include <mutex>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>

#include "persist/settings_file.h"
#include "platform/win/native_screen.h"
#include "shell/finish_within.h"

namespace {

constexpr const char* SoundName = "sound";

// "on" or "off" in any case; nothing for any other value.
std::optional<bool> SoundValue(std::string_view value) {
  const auto is = [value](std::string_view word) {
    if (value.size() != word.size()) return false;
    for (std::size_t i = 0; i < word.size(); ++i) {
      if ((value[i] | 0x20) != word[i]) return false;
    }
    return true;
  };
  if (is("on")) return true;
  if (is("off")) return false;
  return std::nullopt;
}

const char* OnOrOff(bool soundOn) { return soundOn ? "on" : "off"; }

}  // namespace

struct SoundChoice::Shared {
  Shared(FileInFolder settings, FileSystem& fileSystem, std::ostream& errors)
      : file(std::move(settings)), files(fileSystem), err(errors) {}

  const FileInFolder file;
  FileSystem& files;
  std::ostream& err;
  std::mutex mutex;
  std::condition_variable changed;
  std::optional<bool> waiting;  // the last choice, not yet taken by the writer
  bool finishing = false;       // nothing more comes: keep what waits, then end
  bool ended = false;
};

SoundChoice::~SoundChoice() { Finish(std::chrono::milliseconds(0)); }

void SoundChoice::Load(const FileInFolder& file, std::ostream& err, FileSystem& files) {
  Finish(CloseWait);
  m_shared.reset();
  m_err = &err;
  m_bSoundOn = true;
  if (!file.IsSet()) return;
  const SettingsRead read = ReadSettingsFile(file, files);
  if (read.error) {
    err << "dropwheel: cannot read the settings in '" << file.Path().string() << "': " << read.error.message()
        << "; they are left as they are.\n";
  } else if (const std::optional<std::string> value = read.settings.Value(SoundName)) {
    const std::optional<bool> soundOn = SoundValue(*value);
    if (!soundOn) {
      err << "dropwheel: the line '" << SoundName << '=' << *value << "' of '" << file.Path().string()
          << "' is damaged (it says neither on nor off); sound is on.\n";
    }
    m_bSoundOn = soundOn.value_or(true);
  }
  m_shared = std::make_shared<Shared>(file, files, err);
  if (NativeThreadsAvailable()) m_writer = std::thread(&SoundChoice::KeepUntilFinished, m_shared);
}

void SoundChoice::Keep(bool soundOn) {
  m_bSoundOn = soundOn;
  if (!m_shared) {
    if (m_err != nullptr) {
      *m_err << "dropwheel: there is no folder to keep settings in; sound is " << OnOrOff(soundOn)
             << " until the program ends.\n";
    }
    return;
  }
  if (!m_writer.joinable()) {
    // A browser page has no threads, and its files live in the page's memory, where no write waits.
    WriteChoice(*m_shared, soundOn);
    return;
  }
  {
    const std::lock_guard lock(m_shared->mutex);
    m_shared->waiting = soundOn;
  }
  m_shared->changed.notify_all();
}

// Keeps one choice: the file read again, that line changed, the file replaced.
void SoundChoice::WriteChoice(const Shared& shared, bool soundOn) {
  SettingsRead read = ReadSettingsFile(shared.file, shared.files);
  const std::string path = shared.file.Path().string();
  if (read.error) {
    shared.err << "dropwheel: the settings in '" << path << "' could not be read, so they are not replaced; sound is "
               << OnOrOff(soundOn) << " until the program ends.\n";
    return;
  }
  read.settings.Set(SoundName, OnOrOff(soundOn));
  if (const std::error_code error = WriteSettingsFile(shared.file, read.settings, shared.files)) {
    shared.err << "dropwheel: cannot write the settings to '" << path << "': " << error.message() << ".\n";
  }
}

// Takes the last choice and keeps it with the lock let go, so that handing one over never waits
// for the disk.
void SoundChoice::KeepUntilFinished(const std::shared_ptr<Shared>& shared) {
  std::unique_lock lock(shared->mutex);
  for (;;) {
    shared->changed.wait(lock, [&shared] { return shared->waiting || shared->finishing; });
    if (!shared->waiting) break;
    const bool soundOn = *std::exchange(shared->waiting, std::nullopt);
    lock.unlock();
    WriteChoice(*shared, soundOn);
    lock.lock();
  }
  shared->ended = true;
  lock.unlock();
  shared->changed.notify_all();
}

bool SoundChoice::Finish(std::chrono::milliseconds limit) {
  if (!m_writer.joinable()) return true;
  return FinishWithin(m_writer, *m_shared, limit);
}

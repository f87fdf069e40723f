#include "shell/settings_keeper.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "persist/settings_file.h"
#include "platform/win/native_screen.h"
#include "shell/finish_within.h"

namespace {

constexpr const char* SoundName = "sound";

}  // namespace

// What waits to be written: the lines changed (the sound's among them), the last of each name.
struct SettingsKeeper::Change {
  std::vector<SettingsLine> lines{};

  bool Empty() const { return lines.empty(); }
  void Join(Change later) {
    for (SettingsLine& line : later.lines) {
      std::erase_if(lines, [&line](const SettingsLine& earlier) { return earlier.first == line.first; });
      lines.push_back(std::move(line));
    }
  }
  // What holds for this run only when the change cannot be kept.
  std::string Lasting() const {
    const auto sound =
        std::find_if(lines.begin(), lines.end(), [](const SettingsLine& line) { return line.first == SoundName; });
    std::string lasting = sound != lines.end() ? "sound is " + sound->second : std::string();
    if (lines.size() > (sound != lines.end() ? 1U : 0U)) {
      lasting += std::string(lasting.empty() ? "" : " and ") + "the preferences chosen hold";
    }
    return lasting + " until the program ends";
  }
};

struct SettingsKeeper::Shared {
  Shared(FileInFolder settings, FileSystem& fileSystem, std::ostream& errors)
      : file(std::move(settings)), files(fileSystem), err(errors) {}

  const FileInFolder file;
  FileSystem& files;
  std::ostream& err;
  std::mutex mutex;
  std::condition_variable changed;
  Change waiting;          // the last choices, not yet taken by the writer
  bool finishing = false;  // nothing more comes: keep what waits, then end
  bool ended = false;
};

SettingsKeeper::~SettingsKeeper() { Finish(std::chrono::milliseconds(0)); }

void SettingsKeeper::Load(const FileInFolder& file, std::ostream& err, FileSystem& files) {
  Finish(CloseWait);
  m_shared.reset();
  m_err = &err;
  m_bSoundOn = true;
  m_chosen = Preferences{};
  if (!file.IsSet()) return;
  const SettingsRead read = ReadSettingsFile(file, files);
  const std::string path = file.Path().string();
  if (read.error) {
    err << "dropwheel: cannot read the settings in '" << path << "': " << read.error.message()
        << "; they are left as they are.\n";
  } else {
    if (const std::optional<std::string> value = read.settings.Value(SoundName)) {
      const std::optional<bool> soundOn = OnOffValue(*value);
      if (!soundOn) {
        err << "dropwheel: the line '" << SoundName << '=' << *value << "' of '" << path
            << "' is damaged (it says neither on nor off); sound is on.\n";
      }
      m_bSoundOn = soundOn.value_or(true);
    }
    std::vector<DamagedSetting> damaged;
    m_chosen = ReadPreferences(read.settings, damaged);
    for (const DamagedSetting& line : damaged) {
      err << "dropwheel: the line '" << line.line << "' of '" << path << "' is damaged (" << line.why << ").\n";
    }
  }
  m_shared = std::make_shared<Shared>(file, files, err);
  if (NativeThreadsAvailable()) m_writer = std::thread(&SettingsKeeper::KeepUntilFinished, m_shared);
}

void SettingsKeeper::Keep(bool soundOn) {
  m_bSoundOn = soundOn;
  KeepChange({.lines = {{SoundName, OnOrOff(soundOn)}}});
}

void SettingsKeeper::Keep(const Preferences& chosen) {
  Change change{.lines = PreferenceLines(chosen, m_chosen)};
  m_chosen = chosen;
  if (!change.Empty()) KeepChange(std::move(change));
}

void SettingsKeeper::KeepChange(Change change) {
  if (!m_shared) {
    if (m_err != nullptr) *m_err << "dropwheel: there is no folder to keep settings in; " << change.Lasting() << ".\n";
    return;
  }
  if (!m_writer.joinable()) {
    // A browser page has no threads, and its files live in the page's memory, where no write waits.
    WriteChange(*m_shared, change);
    return;
  }
  {
    const std::lock_guard lock(m_shared->mutex);
    m_shared->waiting.Join(std::move(change));
  }
  m_shared->changed.notify_all();
}

// Keeps one change: the file read again, its lines changed, the file replaced.
void SettingsKeeper::WriteChange(const Shared& shared, const Change& change) {
  SettingsRead read = ReadSettingsFile(shared.file, shared.files);
  const std::string path = shared.file.Path().string();
  if (read.error) {
    shared.err << "dropwheel: the settings in '" << path << "' could not be read, so they are not replaced; "
               << change.Lasting() << ".\n";
    return;
  }
  for (const auto& [name, value] : change.lines) read.settings.Set(name, value);
  if (const std::error_code error = WriteSettingsFile(shared.file, read.settings, shared.files)) {
    shared.err << "dropwheel: cannot write the settings to '" << path << "': " << error.message() << ".\n";
  }
}

// Takes the last changes and keeps them with the lock let go, so that handing one over never waits
// for the disk.
void SettingsKeeper::KeepUntilFinished(const std::shared_ptr<Shared>& shared) {
  std::unique_lock lock(shared->mutex);
  for (;;) {
    shared->changed.wait(lock, [&shared] { return !shared->waiting.Empty() || shared->finishing; });
    if (shared->waiting.Empty()) break;
    const Change change = std::exchange(shared->waiting, Change{});
    lock.unlock();
    WriteChange(*shared, change);
    lock.lock();
  }
  shared->ended = true;
  lock.unlock();
  shared->changed.notify_all();
}

bool SettingsKeeper::Finish(std::chrono::milliseconds limit) {
  if (!m_writer.joinable()) return true;
  return FinishWithin(m_writer, *m_shared, limit);
}

#pragma once

#include <chrono>
#include <iosfwd>
#include <memory>
#include <thread>

#include "files/file_system.h"
#include "files/folder_handle.h"
#include "shell/preferences.h"

// The player's settings, kept in the settings file across runs: whether sound is on ("sound=on" or
// "sound=off", M's choice) and the preferences (Preferences: the starting level, the keys and
// buttons, the patterns, steady messages). The file is read once, at the start; the game never
// waits on the disk for it: each change is written on a thread of its own, by reading the file
// again and rewriting it with only the changed lines changed, so that lines added by hand in the
// meantime stay; a change made while an earlier one is still being written joins any that waits,
// the later value of a line replacing the earlier. A file that cannot be read is left exactly as it
// is: the choices then hold for this run only. This is the one writer of the settings file.
class SettingsKeeper {
 public:
  // How long Finish waits, at the program's close, for the last choice to reach the file.
  static constexpr std::chrono::milliseconds CloseWait{2000};

  SettingsKeeper() = default;
  // Finish, with no time to wait.
  ~SettingsKeeper();
  SettingsKeeper(const SettingsKeeper&) = delete;
  SettingsKeeper& operator=(const SettingsKeeper&) = delete;

  // Reads the choices. The sound: "on" or "off", in any case; no file, no line or one that says
  // anything else means sound on. Each preference as ReadPreferences reads it. Every damaged line
  // is named on err, once, as is a file that is there but cannot be read. Later messages go to err
  // too, from the writing thread; the file system and err must outlive a writer left to end on its
  // own.
  void Load(const FileInFolder& file, std::ostream& err, FileSystem& files = SystemFiles());
  bool SoundOn() const { return m_bSoundOn; }
  // Takes the sound's choice and hands it to the writing thread; never waits on the disk. A failure
  // to keep it is one line on err.
  void Keep(bool soundOn);
  const Preferences& Chosen() const { return m_chosen; }
  // Takes the preferences, and hands the lines of those that changed to the writing thread.
  void Keep(const Preferences& chosen);
  // Lets the writer keep the last choices and end, waiting for that at most for the limit; a writer
  // still held up by then is left to end on its own. True when it ended in time, or there was
  // none.
  bool Finish(std::chrono::milliseconds limit = CloseWait);

 private:
  struct Shared;
  struct Change;
  void KeepChange(Change change);
  static void WriteChange(const Shared& shared, const Change& change);
  static void KeepUntilFinished(const std::shared_ptr<Shared>& shared);

  std::shared_ptr<Shared> m_shared;  // null: nowhere to keep the choices
  std::thread m_writer;
  std::ostream* m_err = nullptr;
  bool m_bSoundOn = true;
  Preferences m_chosen;
};

#pragma once

#include <chrono>
#include <iosfwd>
#include <memory>
#include <thread>

#include "files/file_system.h"
#include "files/folder_handle.h"

// Whether the player wants sound, kept in the settings file as "sound=on" or "sound=off" across
// runs. The game never waits on the disk for it: each choice is written on a thread of its own,
// by reading the file again and rewriting it with that one line changed, so that lines added by
// hand in the meantime stay; a choice made while an earlier one is still being written replaces
// any that waits, as only the last one counts. A file that cannot be read is left exactly as it
// is: the choice then holds for this run only.
class SoundChoice {
 public:
  // How long Finish waits, at the program's close, for the last choice to reach the file.
  static constexpr std::chrono::milliseconds CloseWait{2000};

  SoundChoice() = default;
  // Finish, with no time to wait.
  ~SoundChoice();
  SoundChoice(const SoundChoice&) = delete;
  SoundChoice& operator=(const SoundChoice&) = delete;

  // Reads the choice: "on" or "off", in any case. No file, no line or one that says anything else
  // means sound on; a line that says anything else is damaged, and named on err, as is a file that
  // is there but cannot be read. Later messages go to err too, from the writing thread; the file
  // system and err must outlive a writer left to end on its own.
  void Load(const FileInFolder& file, std::ostream& err, FileSystem& files = SystemFiles());
  bool SoundOn() const { return m_bSoundOn; }
  // Takes the choice and hands it to the writing thread; never waits on the disk. A failure to keep
  // it is one line on err.
  void Keep(bool soundOn);
  // Lets the writer keep the last choice and end, waiting for that at most for the limit; a writer
  // still held up by then is left to end on its own. True when it ended in time, or there was
  // none.
  bool Finish(std::chrono::milliseconds limit = CloseWait);

 private:
  struct Shared;
  static void WriteChoice(const Shared& shared, bool soundOn);
  static void KeepUntilFinished(const std::shared_ptr<Shared>& shared);

  std::shared_ptr<Shared> m_shared;  // null: nowhere to keep the choice
  std::thread m_writer;
  std::ostream* m_err = nullptr;
  bool m_bSoundOn = true;
};

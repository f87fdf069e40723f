#pragma once

#include <iosfwd>

#include "files/folder_handle.h"
#include "persist/settings_file.h"

// Whether the player wants sound, kept in the settings file as "sound=on" or "sound=off" across
// runs. A file that cannot be read is left exactly as it is: the choice then holds for this run only.
class SoundChoice {
 public:
  // Reads the choice; no file, no line or a line it cannot read means sound on. A file that is
  // there but cannot be read is one line on err.
  void Load(const FileInFolder& file, std::ostream& err);
  bool SoundOn() const { return m_bSoundOn; }
  // Takes the choice and keeps it in the file; a failure to keep it is one line on err.
  void Keep(bool soundOn, std::ostream& err);

 private:
  FileInFolder m_file;  // not set: nowhere to keep it
  SettingsText m_settings;
  bool m_bReadable = true;  // the file was read, or is missing: it may be rewritten
  bool m_bSoundOn = true;
};

#include "shell/sound_choice.h"

#include <ostream>

namespace {

constexpr const char* SoundName = "sound";

}  // namespace

void SoundChoice::Load(const FileInFolder& file, std::ostream& err) {
  *this = SoundChoice{};
  m_file = file;
  if (!m_file.IsSet()) return;
  SettingsRead read = ReadSettingsFile(m_file);
  if (read.error) {
    m_bReadable = false;
    err << "dropwheel: cannot read the settings in '" << m_file.Path().string() << "': " << read.error.message()
        << "; they are left as they are.\n";
    return;
  }
  m_settings = std::move(read.settings);
  m_bSoundOn = m_settings.Value(SoundName) != "off";
}

void SoundChoice::Keep(bool soundOn, std::ostream& err) {
  m_bSoundOn = soundOn;
  if (!m_file.IsSet()) {
    err << "dropwheel: there is no folder to keep settings in; sound is " << (soundOn ? "on" : "off")
        << " until the program ends.\n";
    return;
  }
  if (!m_bReadable) {
    err << "dropwheel: the settings in '" << m_file.Path().string()
        << "' could not be read, so they are not replaced; sound is " << (soundOn ? "on" : "off")
        << " until the program ends.\n";
    return;
  }
  m_settings.Set(SoundName, soundOn ? "on" : "off");
  if (const std::error_code error = WriteSettingsFile(m_file, m_settings)) {
    err << "dropwheel: cannot write the settings to '" << m_file.Path().string() << "': " << error.message() << ".\n";
  }
}

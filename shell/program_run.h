#pragma once

#include <string>

#include "device/bridge.h"
#include "files/folder_handle.h"
#include "shell/program_sound.h"
#include "shell/replay_recorder.h"
#include "shell/settings_keeper.h"

// Everything one run of the program keeps outside its game: the player's files as main found them,
// what the command line asked for, the device bridge, the recording, the sounds and the player's
// settings, and whether the game was lost at close. main builds it before the framework's entry and
// destroys it after, and for that long it is theApp's run, so that every run (the shell's tests
// make many in one process) starts as the first one did. The game itself is the document's
// session.
class ProgramRun {
 public:
  ProgramRun();
  // The bridge goes (sensor closed, hook removed, libraries freed) after the sounds and the
  // recording.
  ~ProgramRun();
  ProgramRun(const ProgramRun&) = delete;
  ProgramRun& operator=(const ProgramRun&) = delete;

  // The saved game (SaveFilePath), found once before the start, in its folder held open: the
  // one-copy rule and the document both go by it, and files kept beside the saved game go in its
  // folder. Not set when there is nowhere to keep it.
  FileInFolder m_savePath;
  // The best scores beside it (ScoresFileBeside), found with it; not set for nowhere.
  FileInFolder m_scoresPath;
  // Where the player's settings are kept (SettingsFilePath), found once before the start; not set
  // for nowhere.
  FileInFolder m_settingsPath;
  // --record: opened once this is the one running copy, before anything else is written.
  std::string m_recordPath;
  bool m_bMute = false;  // --mute: silent for this run, whatever the settings say

  CDeviceBridge m_bridge;
  ReplayRecorder m_recorder;
  ProgramSound m_sound;
  SettingsKeeper m_settings;  // the sound's choice and the preferences
  bool m_bGameLost = false;   // a game in progress could not be saved at close
};

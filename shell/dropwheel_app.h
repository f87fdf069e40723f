#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "device/bridge.h"
#include "files/folder_handle.h"
#include "game/wheel.h"
#include "platform/fw/win_app.h"
#include "shell/program_sound.h"
#include "shell/replay_recorder.h"
#include "shell/sound_choice.h"

// The application: one for the whole process. It owns the device bridge and the wheel's
// accumulated turn, starts the single-document template and answers About.
class CDropwheelDoc;
class CDropwheelView;

class CDropwheelApp : public CWinApp, public WheelState {
 public:
  CDropwheelApp();
  // The bridge goes first (sensor closed, hook removed, libraries freed), then the framework's part.
  ~CDropwheelApp() override;

  BOOL InitInstance() override;
  // 1 when the game in progress could not be saved at close.
  int ExitInstance() override;
  // Saves the game in progress; the display is gone, so only standard error hears of a failure.
  void OnAbruptExit() override;
  void OnLeaving() override;
  const MessageMap* GetMessageMap() const override;

  CDeviceBridge m_bridge;
  // The saved game (SaveFilePath), found once before the start, in its folder held open: the
  // one-copy rule and the document both go by it, and files kept beside the saved game go in its
  // folder. Not set when there is nowhere to keep it.
  FileInFolder m_savePath;
  // The best scores beside it (ScoresFileBeside), found with it; not set for nowhere.
  FileInFolder m_scoresPath;
  // Where the sound choice is kept (SettingsFilePath), found once before the start; not set for
  // nowhere.
  FileInFolder m_settingsPath;
  // --record: opened once this is the one running copy, before anything else is written.
  std::string m_recordPath;
  ReplayRecorder m_recorder;
  bool m_bGameLost = false;  // a game in progress could not be saved at close
  ProgramSound m_sound;
  SoundChoice m_soundChoice;
  bool m_bMute = false;  // --mute: silent for this run, whatever the settings say

 private:
  void OnAppAbout();
  // A saved game that could not be read is told of in a message once the window shows.
  void TellOfUnreadGame();
  // So is a scores file that holds something other than a table of ours: standard error, which
  // also hears of it when a game that ranks cannot be kept, is not seen by a start from the menu.
  void TellOfForeignScores();
  // The main frame's game view; null before it is made and after it goes.
  CDropwheelView* MainView() const;
  // Its document; null when there is no view.
  CDropwheelDoc* MainDocument() const;
  // M: sound off or on, kept for the next runs.
  void OnCmdSound();
};

extern CDropwheelApp theApp;

// The wheel callback the main frame gives the bridge: one wheel step into theApp's turn.
void OnNavWheel(int32_t direction, uint32_t count, uint32_t elapsedMs);

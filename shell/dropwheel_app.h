#pragma once

#include "device/bridge.h"
#include "game/wheel.h"
#include "platform/fw/win_app.h"
#include "shell/program_sound.h"
#include "shell/replay_recorder.h"
#include "shell/sound_choice.h"

// The application: one for the whole process. It owns the device bridge and the wheel's
// accumulated turn, starts the single-document template and answers About.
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
  const MessageMap* GetMessageMap() const override;

  CDeviceBridge m_bridge;
  // --record: opened once this is the one running copy, before anything else is written.
  std::string m_recordPath;
  ReplayRecorder m_recorder;
  bool m_bGameLost = false;  // a game in progress could not be saved at close
  ProgramSound m_sound;
  SoundChoice m_soundChoice;
  bool m_bMute = false;  // --mute: silent for this run, whatever the settings say

 private:
  void OnAppAbout();
  // M: sound off or on, kept for the next runs.
  void OnCmdSound();
};

extern CDropwheelApp theApp;

// The wheel callback the main frame gives the bridge: one wheel step into theApp's turn.
void OnNavWheel(int32_t direction, uint32_t count, uint32_t elapsedMs);

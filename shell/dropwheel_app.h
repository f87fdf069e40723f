#pragma once

#include <cstdint>

#include "platform/fw/win_app.h"

class CDropwheelDoc;
class CDropwheelView;
class ProgramRun;

// The application: one for the whole process. It starts the single-document template, answers
// About and the sound key, and keeps the game when the program ends without a close. What one run
// keeps is the run's (ProgramRun), which main builds and gives it; the game is the document's.
class CDropwheelApp : public CWinApp {
 public:
  CDropwheelApp();
  ~CDropwheelApp() override;

  BOOL InitInstance() override;
  // 1 when the game in progress could not be saved at close.
  int ExitInstance() override;
  // Saves the game in progress; the display is gone, so only standard error hears of a failure.
  void OnAbruptExit() override;
  void OnLeaving() override;
  const MessageMap* GetMessageMap() const override;

  // The run main is making now; null before it and after it. Every part of the program reaches
  // the run's files, bridge, recording and sounds through it.
  ProgramRun& ThisRun() const { return *m_pRun; }
  ProgramRun* m_pRun = nullptr;

  // The main frame's game view; null before it is made and after it goes.
  CDropwheelView* MainView() const;
  // Its document; null when there is no view.
  CDropwheelDoc* MainDocument() const;
  // Whether sound is on, and turning it off or on, kept for the next runs (M's choice).
  bool SoundOn() const;
  void SetSoundOn(bool soundOn);

 private:
  void OnAppAbout();
  // A saved game that could not be read is told of in a message once the window shows.
  void TellOfUnreadGame();
  // So is a scores file that holds something other than a table of ours: standard error, which
  // also hears of it when a game that ranks cannot be kept, is not seen by a start from the menu.
  void TellOfForeignScores();
  // M: sound off or on, kept for the next runs.
  void OnCmdSound();
};

extern CDropwheelApp theApp;

// The wheel callback the main frame gives the bridge: one wheel step into the game's turn.
void OnNavWheel(int32_t direction, uint32_t count, uint32_t elapsedMs);

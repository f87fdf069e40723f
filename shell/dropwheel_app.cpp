/*
 * Carries one run from start to exit: start-up opens the recording, loads the settings, makes the
 * document, frame and view, shows the window and then opens the sound; exit closes the sound and
 * finishes the settings. The run's parts are reached through m_pRun, which must be set before
 * InitInstance. The session is found by way of main window, active view and document, looked up
 * afresh at each call, so callers must expect null.
 */
#include "shell/dropwheel_app.h"

#include <array>
#include <iostream>
#include <string>

#include "platform/fw/message_box.h"
#include "platform/win/wide_text.h"
#include "res/resource_tables.h"
#include "shell/about_dlg.h"
#include "shell/dropwheel_doc.h"
#include "shell/dropwheel_view.h"
#include "shell/main_frame.h"
#include "shell/program_run.h"

CDropwheelApp theApp;

// A step that arrives while there is no document is dropped.
void OnNavWheel(int32_t direction, uint32_t, uint32_t) {
  if (CDropwheelDoc* doc = theApp.MainDocument(); doc != nullptr) doc->Session().WheelStep(direction);
}

CDropwheelApp::CDropwheelApp() : CWinApp(nullptr) {}

CDropwheelApp::~CDropwheelApp() = default;

const MessageMap* CDropwheelApp::GetMessageMap() const {
  static constexpr std::array entries{
      OnCommand<&CDropwheelApp::OnAppAbout>(ID_APP_ABOUT),
      OnCommand<&CWinApp::OnFileNew>(ID_FILE_NEW),
      OnCommand<&CWinApp::OnFileOpen>(ID_FILE_OPEN),
      OnCommand<&CDropwheelApp::OnCmdSound>(ID_CMD_SOUND),
  };
  static const MessageMap map{CWinApp::GetMessageMap(), entries};
  return &map;
}

BOOL CDropwheelApp::InitInstance() {
  if (m_pRun == nullptr) return FALSE;
  ProgramRun& run = *m_pRun;
  std::string error;
  // Opened before the document exists, so that the session's start-up is already recorded. A
  // recording that cannot be opened ends the program here, before any window shows.
  if (!run.m_recordPath.empty() && !run.m_recorder.Open(run.m_recordPath, error)) {
    std::cerr << "dropwheel: cannot record to '" << run.m_recordPath << "': " << error << '\n';
    return FALSE;
  }
  // Must come before ProcessShellCommand: the document's start-up reads the preferences from these
  // settings.
  run.m_settings.Load(run.m_settingsPath, std::cerr);
  AddDocTemplate(std::make_unique<CSingleDocTemplate>(IDR_MAINFRAME, RuntimeClassOf<CDropwheelDoc>("CDropwheelDoc"),
                                                      RuntimeClassOf<CMainFrame>("CMainFrame"),
                                                      RuntimeClassOf<CDropwheelView>("CDropwheelView")));
  CCommandLineInfo cmdInfo;
  ParseCommandLine(cmdInfo);
  if (!ProcessShellCommand(cmdInfo)) return FALSE;
  m_pMainWnd->ShowWindow(SW_SHOW);
  m_pMainWnd->UpdateWindow();
  // Only once the window shows, and off the game's thread: a sound server can keep a program that
  // connects to it waiting for half a minute.
  run.m_sound.Open(run.m_bMute || !run.m_settings.SoundOn(), std::cerr);
  TellOfUnreadGame();
  TellOfForeignScores();
  return TRUE;
}

void CDropwheelApp::TellOfUnreadGame() {
  const CDropwheelDoc* doc = MainDocument();
  if (doc == nullptr || !doc->Session().UnreadGameReason()) return;
  const GameSession& session = doc->Session();
  const std::string text = "The saved game in " + session.Files().savedGame.Path().string() + " cannot be read (" +
                           session.UnreadGameReason().message() +
                           "). It is kept: a new game asks first, and moves it aside before saving.";
  AfxMessageBox(Utf8ToWide(text).c_str());
}

void CDropwheelApp::TellOfForeignScores() {
  const CDropwheelDoc* doc = MainDocument();
  const ScoreKeeper* scores = doc != nullptr ? doc->Session().Scores() : nullptr;
  if (scores == nullptr || !scores->HoldsNoTable()) return;
  const std::string text = "The best scores cannot be kept in '" + scores->Path().string() + "': " + scores->Refusal() +
                           ". It is left as it is: this session's scores are shown but not kept.";
  AfxMessageBox(Utf8ToWide(text).c_str());
}

// A dynamic_cast of null gives null, so a main window not yet made needs no test of its own.
CDropwheelView* CDropwheelApp::MainView() const {
  auto* frame = dynamic_cast<CFrameWnd*>(m_pMainWnd);
  return frame != nullptr ? dynamic_cast<CDropwheelView*>(frame->GetActiveView()) : nullptr;
}

CDropwheelDoc* CDropwheelApp::MainDocument() const {
  CDropwheelView* view = MainView();
  return view != nullptr ? view->GetDocument() : nullptr;
}

int CDropwheelApp::ExitInstance() {
  if (m_pRun == nullptr) return CWinApp::ExitInstance();
  // The game was saved as the frame went, before this: a sound device that does not close in time
  // is left behind and costs nothing.
  m_pRun->m_sound.Close();
  if (!m_pRun->m_settings.Finish()) {
    std::cerr << "dropwheel: the last settings chosen did not reach the settings file in time.\n";
  }
  // The view sets m_bGameLost when its closing save fails; the 1 then takes the place of the
  // framework's exit code.
  return m_pRun->m_bGameLost ? 1 : CWinApp::ExitInstance();
}

// False because nobody can be asked any more. SaveAtClose also marks the view as closed, so a
// destroy that still follows does not save again.
void CDropwheelApp::OnAbruptExit() {
  CDropwheelView* view = MainView();
  if (view != nullptr) view->SaveAtClose(false);
}

// Unlike SaveAtClose, KeepGame leaves the view open, so play that goes on after this is saved
// again at the close.
void CDropwheelApp::OnLeaving() {
  CDropwheelView* view = MainView();
  if (view != nullptr) view->KeepGame();
}

void CDropwheelApp::OnCmdSound() { SetSoundOn(!SoundOn()); }

// Asks the player of sounds, not the settings: after --mute with sound=on this is false, and the
// first M turns the sound on.
bool CDropwheelApp::SoundOn() const { return !m_pRun->m_sound.IsMuted(); }

void CDropwheelApp::SetSoundOn(bool soundOn) {
  m_pRun->m_sound.SetMuted(!soundOn);
  m_pRun->m_settings.Keep(soundOn);
}

void CDropwheelApp::OnAppAbout() {
  CAboutDlg aboutDlg;
  aboutDlg.DoModal();
}

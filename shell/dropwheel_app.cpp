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

CDropwheelApp theApp;

void OnNavWheel(int32_t direction, uint32_t count, uint32_t elapsedMs) {
  theApp.m_recorder.Wheel(direction);
  NavWheelCallback(theApp, direction, count, elapsedMs);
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
  std::string error;
  if (!m_recordPath.empty() && !m_recorder.Open(m_recordPath, error)) {
    std::cerr << "dropwheel: cannot record to '" << m_recordPath << "': " << error << '\n';
    return FALSE;
  }
  m_soundChoice.Load(m_settingsPath, std::cerr);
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
  m_sound.Open(m_bMute || !m_soundChoice.SoundOn(), std::cerr);
  TellOfUnreadGame();
  TellOfForeignScores();
  return TRUE;
}

void CDropwheelApp::TellOfUnreadGame() {
  const CDropwheelDoc* doc = MainDocument();
  if (doc == nullptr || !doc->UnreadGameReason()) return;
  const std::string text = "The saved game in " + doc->m_savePath.Path().string() + " cannot be read (" +
                           doc->UnreadGameReason().message() +
                           "). It is kept: a new game asks first, and moves it aside before saving.";
  AfxMessageBox(Utf8ToWide(text).c_str());
}

void CDropwheelApp::TellOfForeignScores() {
  const CDropwheelDoc* doc = MainDocument();
  if (doc == nullptr || !doc->m_scores.HoldsNoTable()) return;
  const std::string text = "The best scores cannot be kept in '" + doc->m_scores.Path().string() +
                           "': " + doc->m_scores.Refusal() +
                           ". It is left as it is: this session's scores are shown but not kept.";
  AfxMessageBox(Utf8ToWide(text).c_str());
}

CDropwheelView* CDropwheelApp::MainView() const {
  auto* frame = dynamic_cast<CFrameWnd*>(m_pMainWnd);
  return frame != nullptr ? dynamic_cast<CDropwheelView*>(frame->GetActiveView()) : nullptr;
}

CDropwheelDoc* CDropwheelApp::MainDocument() const {
  CDropwheelView* view = MainView();
  return view != nullptr ? view->GetDocument() : nullptr;
}

int CDropwheelApp::ExitInstance() {
  // The game was saved as the frame went, before this: a sound device that does not close in time
  // is left behind and costs nothing.
  m_sound.Close();
  if (!m_soundChoice.Finish()) std::cerr << "dropwheel: the last sound choice did not reach the settings in time.\n";
  return m_bGameLost ? 1 : CWinApp::ExitInstance();
}

void CDropwheelApp::OnAbruptExit() {
  CDropwheelView* view = MainView();
  if (view != nullptr) view->SaveAtClose(false);
}

void CDropwheelApp::OnLeaving() {
  CDropwheelView* view = MainView();
  if (view != nullptr) view->KeepGame();
}

void CDropwheelApp::OnCmdSound() {
  const bool soundOn = m_sound.IsMuted();
  m_sound.SetMuted(!soundOn);
  m_soundChoice.Keep(soundOn);
}

void CDropwheelApp::OnAppAbout() {
  CAboutDlg aboutDlg;
  aboutDlg.DoModal();
}

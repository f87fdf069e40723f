#include "shell/dropwheel_doc.h"

#include <array>
#include <iostream>

#include "platform/fw/cmd_target.h"
#include "platform/win/native_screen.h"
#include "shell/best_scores_dlg.h"
#include "shell/command_ids.h"
#include "shell/dropwheel_app.h"
#include "shell/program_run.h"

CDropwheelDoc::CDropwheelDoc()
    : m_session(m_question, theApp.m_pRun != nullptr ? &theApp.m_pRun->m_recorder : nullptr, std::cerr) {}

const CRuntimeClass* CDropwheelDoc::GetRuntimeClass() const { return RuntimeClassOf<CDropwheelDoc>("CDropwheelDoc"); }

const MessageMap* CDropwheelDoc::GetMessageMap() const {
  static constexpr std::array entries{::OnCommand<&CDropwheelDoc::OnBestScores>(ID_APP_BEST_SCORES)};
  static const MessageMap map{CDocument::GetMessageMap(), entries};
  return &map;
}

BOOL CDropwheelDoc::OnNewDocument() {
  if (!CDocument::OnNewDocument()) return FALSE;
  if (m_session.State() == GAME_UNINIT) {
    const ProgramRun& run = theApp.ThisRun();
    UsePreferences(run.m_settings.Chosen());
    m_session.StartUp({.savedGame = run.m_savePath, .scores = run.m_scoresPath});
    return TRUE;
  }
  return m_session.New() ? TRUE : FALSE;
}

void CDropwheelDoc::UsePreferences(const Preferences& chosen) {
  m_session.SetStartingLevel(chosen.startingLevel);
  m_session.SetTilePatterns(chosen.patterns ? TilePatterns::On : TilePatterns::Off);
  const NativeScreen* screen = GetNativeScreen();
  m_session.SetSteadyMessages(chosen.steadyMessages.value_or(screen != nullptr && screen->PrefersLessMotion()));
}

void CDropwheelDoc::OnBestScores() {
  if (m_session.Scores() == nullptr) return;
  CBestScoresDlg dialog(*m_session.Scores());
  dialog.DoModal();
}

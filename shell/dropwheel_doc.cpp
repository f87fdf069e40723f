/*
 * Joins the game session to the program around it. The framework's new-document call starts the
 * session up the first time and asks it for a new game after that. Preferences go from the run's
 * settings to the session at start-up, and from the dialog to settings, session and frame when it
 * closes.
 */
#include "shell/dropwheel_doc.h"

#include <array>
#include <iostream>

#include "platform/fw/cmd_target.h"
#include "platform/win/native_screen.h"
#include "shell/best_scores_dlg.h"
#include "shell/command_ids.h"
#include "shell/dropwheel_app.h"
#include "shell/main_frame.h"
#include "shell/preferences_dlg.h"
#include "shell/program_run.h"

namespace {

// Until the player chooses, the messages stand still when the system asks for less motion.
bool SteadyMessagesOf(const Preferences& chosen) {
  const NativeScreen* screen = GetNativeScreen();
  return chosen.steadyMessages.value_or(screen != nullptr && screen->PrefersLessMotion());
}

}  // namespace

// The session is given m_question by reference, so m_question must stay declared before m_session:
// it is then built first and destroyed last. Without a run there is no recorder.
CDropwheelDoc::CDropwheelDoc()
    : m_session(m_question, theApp.m_pRun != nullptr ? &theApp.m_pRun->m_recorder : nullptr, std::cerr) {}

const CRuntimeClass* CDropwheelDoc::GetRuntimeClass() const { return RuntimeClassOf<CDropwheelDoc>("CDropwheelDoc"); }

const MessageMap* CDropwheelDoc::GetMessageMap() const {
  static constexpr std::array entries{::OnCommand<&CDropwheelDoc::OnBestScores>(ID_APP_BEST_SCORES),
                                      ::OnCommand<&CDropwheelDoc::OnPreferences>(ID_APP_PREFERENCES)};
  static const MessageMap map{CDocument::GetMessageMap(), entries};
  return &map;
}

BOOL CDropwheelDoc::OnNewDocument() {
  if (!CDocument::OnNewDocument()) return FALSE;
  if (m_session.State() == GAME_UNINIT) {
    const ProgramRun& run = theApp.ThisRun();
    // Handed over before StartUp, so that the session starts with the player's level and patterns
    // already set.
    UsePreferences(run.m_settings.Chosen());
    m_session.StartUp({.savedGame = run.m_savePath, .scores = run.m_scoresPath});
    return TRUE;
  }
  return m_session.New() ? TRUE : FALSE;
}

void CDropwheelDoc::UsePreferences(const Preferences& chosen) {
  m_session.SetStartingLevel(chosen.startingLevel);
  m_session.SetTilePatterns(chosen.patterns ? TilePatterns::On : TilePatterns::Off);
  m_session.SetSteadyMessages(SteadyMessagesOf(chosen));
}

void CDropwheelDoc::OnPreferences() {
  ProgramRun& run = theApp.ThisRun();
  CPreferencesDlg dialog(run.m_settings.Chosen(), SteadyMessagesOf(run.m_settings.Chosen()), theApp.SoundOn());
  dialog.DoModal();
  // DoModal's result is not looked at: what the dialog holds is kept however it was closed.
  run.m_settings.Keep(dialog.Chosen());
  UsePreferences(dialog.Chosen());
  if (auto* frame = dynamic_cast<CMainFrame*>(AfxGetMainWnd()); frame != nullptr) {
    frame->SetControls(dialog.Chosen().controls);
  }
  // Set only on a change, since SetSoundOn also writes the settings: a run muted by --mute would
  // otherwise store sound off just because the dialog was opened.
  if (dialog.SoundOn() != theApp.SoundOn()) theApp.SetSoundOn(dialog.SoundOn());
}

void CDropwheelDoc::OnBestScores() {
  if (m_session.Scores() == nullptr) return;
  CBestScoresDlg dialog(*m_session.Scores());
  dialog.DoModal();
}

#include "shell/dropwheel_doc.h"

#include <time.h>

#include <array>
#include <iostream>

#include "game/new_game_request.h"
#include "persist/save_file.h"
#include "persist/save_path.h"
#include "persist/scores_file.h"
#include "platform/fw/cmd_target.h"
#include "shell/best_scores_dlg.h"
#include "shell/command_ids.h"
#include "shell/confirm_new.h"
#include "shell/dropwheel_app.h"

namespace {

const RunningProgram* g_programForTesting = nullptr;

LocalTime LocalTimeNow() {
  const time_t now = time(nullptr);
  tm local{};
  if (localtime_r(&now, &local) == nullptr) return {};
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
}

}  // namespace

void SetRunningProgramForTesting(const RunningProgram* program) { g_programForTesting = program; }

const CRuntimeClass* CDropwheelDoc::GetRuntimeClass() const { return RuntimeClassOf<CDropwheelDoc>("CDropwheelDoc"); }

const MessageMap* CDropwheelDoc::GetMessageMap() const {
  static constexpr std::array entries{::OnCommand<&CDropwheelDoc::OnBestScores>(ID_APP_BEST_SCORES)};
  static const MessageMap map{CDocument::GetMessageMap(), entries};
  return &map;
}

BOOL CDropwheelDoc::OnNewDocument() {
  if (!CDocument::OnNewDocument()) return FALSE;
  if (m_state == GAME_UNINIT) {
    const RunningProgram program = g_programForTesting != nullptr ? *g_programForTesting : ThisProgram();
    m_savePath = SaveFilePath(program);
    EnsureSaveFile(m_savePath);
    m_scores.Load(ScoresFilePath(program));
    return TRUE;
  }
  ReplayRecorder& recorder = theApp.m_recorder;
  const NewGameOutcome outcome = RequestNewGame(m_state, [&recorder] {
    recorder.NewAsked();
    CConfirmNew dialog;
    dialog.DoModal();
    recorder.NewAnswered(dialog.m_bConfirmed == 1);
    return dialog.m_bConfirmed == 1;
  });
  if (outcome == NewGameOutcome::Started) recorder.NewStarted();
  if (outcome == NewGameOutcome::Declined) return FALSE;
  if (outcome == NewGameOutcome::StartedOverGame) EmptySaveFile(m_savePath);
  return TRUE;
}

void CDropwheelDoc::OnGameOver(int32_t score, int32_t level) {
  m_scores.GameEnded({score, level, LocalTimeNow()}, std::cerr);
}

void CDropwheelDoc::OnBestScores() {
  CBestScoresDlg dialog(m_scores);
  dialog.DoModal();
}

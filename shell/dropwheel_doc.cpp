#include "shell/dropwheel_doc.h"

#include "game/new_game_request.h"
#include "persist/save_file.h"
#include "persist/save_path.h"
#include "platform/fw/cmd_target.h"
#include "shell/confirm_new.h"
#include "shell/dropwheel_app.h"

namespace {
const RunningProgram* g_programForTesting = nullptr;
}  // namespace

void SetRunningProgramForTesting(const RunningProgram* program) { g_programForTesting = program; }

RunningProgram ProgramOfPlayersFiles() { return g_programForTesting != nullptr ? *g_programForTesting : ThisProgram(); }

const CRuntimeClass* CDropwheelDoc::GetRuntimeClass() const { return RuntimeClassOf<CDropwheelDoc>("CDropwheelDoc"); }

BOOL CDropwheelDoc::OnNewDocument() {
  if (!CDocument::OnNewDocument()) return FALSE;
  if (m_state == GAME_UNINIT) {
    m_savePath = SaveFilePath(ProgramOfPlayersFiles());
    EnsureSaveFile(m_savePath);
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

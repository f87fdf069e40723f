#include "shell/dropwheel_doc.h"

#include <time.h>

#include <array>
#include <ctime>
#include <iostream>

#include "game/new_game_request.h"
#include "persist/save_file.h"
#include "platform/fw/cmd_target.h"
#include "shell/best_scores_dlg.h"
#include "shell/command_ids.h"
#include "shell/confirm_new.h"
#include "shell/dropwheel_app.h"

namespace {

LocalTime LocalTimeNow() {
  const time_t now = time(nullptr);
  tm local{};
  if (localtime_r(&now, &local) == nullptr) return {};
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
}

}  // namespace

const CRuntimeClass* CDropwheelDoc::GetRuntimeClass() const { return RuntimeClassOf<CDropwheelDoc>("CDropwheelDoc"); }

const MessageMap* CDropwheelDoc::GetMessageMap() const {
  static constexpr std::array entries{::OnCommand<&CDropwheelDoc::OnBestScores>(ID_APP_BEST_SCORES)};
  static const MessageMap map{CDocument::GetMessageMap(), entries};
  return &map;
}

BOOL CDropwheelDoc::OnNewDocument() {
  if (!CDocument::OnNewDocument()) return FALSE;
  if (m_state == GAME_UNINIT) {
    m_savePath = theApp.m_savePath;
    EnsureSaveFile(m_savePath);
    m_scores.Load(theApp.m_scoresPath);
    return TRUE;
  }
  ReplayRecorder& recorder = theApp.m_recorder;
  const auto ask = [] {
    CConfirmNew dialog;
    dialog.DoModal();
    return dialog.m_bConfirmed == 1;
  };
  // A saved game that could not be read may still hold a game: it is asked for as one in progress.
  // The question is about the file, not the game, so a recording leaves it out: its replay, which
  // has no such file, starts the new game (or none) as the answer did.
  if (m_unreadReason && m_state != GAME_RUNNING && m_state != GAME_PAUSED && !ask()) return FALSE;
  const NewGameOutcome outcome = RequestNewGame(m_state, [&] {
    recorder.NewAsked();
    const bool confirmed = ask();
    recorder.NewAnswered(confirmed);
    return confirmed;
  });
  if (outcome == NewGameOutcome::Started) recorder.NewStarted();
  if (outcome == NewGameOutcome::Declined) return FALSE;
  // When the unread game cannot be moved aside, the file stays as it is; the save at close tries
  // again and fails rather than write over it.
  if (KeepUnreadGameAside()) return TRUE;
  if (outcome == NewGameOutcome::StartedOverGame) EmptySaveFile(m_savePath);
  return TRUE;
}

void CDropwheelDoc::OnGameOver(int32_t score, int32_t level) {
  // A game that has ended must never be offered again, so its save goes now, as at a confirmed New
  // (a game kept on the way, as a hidden page keeps it at once, included); an unread saved game
  // still in the file is not this game's to give up.
  if (!m_unreadReason) EmptySaveFile(m_savePath);
  m_scores.GameEnded({score, level, LocalTimeNow()}, std::cerr);
}

void CDropwheelDoc::OnBestScores() {
  CBestScoresDlg dialog(m_scores);
  dialog.DoModal();
}

void CDropwheelDoc::NoteUnreadGame(const std::error_code& reason) {
  m_unreadReason = reason;
  std::cerr << "dropwheel: cannot read the saved game '" << m_savePath.Path().string() << "': " << reason.message()
            << "; it is kept, and nothing is saved over it until it is moved aside\n";
}

std::error_code CDropwheelDoc::KeepUnreadGameAside() {
  if (!m_unreadReason) return {};
  std::filesystem::path keptAs;
  if (const std::error_code error = KeepUnreadSaveFile(m_savePath, std::time(nullptr), keptAs)) {
    std::cerr << "dropwheel: cannot move the unread saved game '" << m_savePath.Path().string()
              << "' aside: " << error.message() << '\n';
    return error;
  }
  std::cerr << "dropwheel: the saved game that could not be read is kept as '" << keptAs.string() << "'\n";
  m_unreadReason.clear();
  return {};
}

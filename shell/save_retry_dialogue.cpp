#include "shell/save_retry_dialogue.h"

#include <iostream>
#include <string>

#include "persist/save_game_in_progress.h"
#include "platform/fw/message_box.h"
#include "platform/win/close_signals.h"
#include "platform/win/wide_text.h"
#include "shell/dropwheel_doc.h"

bool SaveWithRetryDialogue(CDropwheelDoc& doc, const SavedGame& game, bool mayAsk) {
  const std::filesystem::path path = doc.m_savePath.Path();
  const bool inProgress = doc.m_state == GAME_RUNNING || doc.m_state == GAME_PAUSED;
  for (;;) {
    std::error_code notFlushed;
    std::error_code error = inProgress ? doc.KeepUnreadGameAside() : std::error_code();
    if (!error) error = SaveGameInProgress(doc.m_state, doc.m_savePath, game, SystemFiles(), &notFlushed);
    // The game is in the file by then: only a power cut soon after could still lose the rename.
    if (!error && notFlushed) {
      std::cerr << "dropwheel: warning: the game is saved in '" << path.string()
                << "', but its folder could not be flushed to disk: " << notFlushed.message() << '\n';
    }
    if (!error) return true;
    const std::string reason = path.empty() ? "there is no folder to keep saved games in" : error.message();
    const std::string line = "cannot save the game to '" + path.string() + "': " + reason + ".";
    // A session that is ending or a terminal that closed waits for no one.
    if (!mayAsk || CloseWasRequestedBySignal()) {
      std::cerr << "dropwheel: " << line << '\n';
      return false;
    }
    const std::string question = line + " Retry, or Cancel to close without saving.";
    if (AfxMessageBox(Utf8ToWide(question).c_str(), MB_RETRYCANCEL) != IDRETRY) return false;
  }
}

#include "shell/save_retry_dialogue.h"

#include <iostream>
#include <string>

#include "persist/save_at_close.h"
#include "platform/fw/message_box.h"
#include "platform/win/close_signals.h"
#include "platform/win/wide_text.h"

bool SaveWithRetryDialogue(int32_t state, const std::filesystem::path& path, const SavedGame& game, bool mayAsk) {
  for (;;) {
    const std::error_code error = SaveAtClose(state, path, game);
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

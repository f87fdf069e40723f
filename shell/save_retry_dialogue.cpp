#include "shell/save_retry_dialogue.h"

#include <iostream>
#include <string>

#include "platform/fw/message_box.h"
#include "platform/win/close_signals.h"
#include "platform/win/wide_text.h"
#include "session/game_session.h"

bool SaveWithRetryDialogue(GameSession& session, bool mayAsk) {
  const std::filesystem::path path = session.Files().savedGame.Path();
  for (;;) {
    std::error_code notFlushed;
    const std::error_code error = session.SaveAtClose(&notFlushed);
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

#pragma once

#include "platform/fw/document.h"
#include "session/game_session.h"
#include "shell/confirm_new.h"
#include "shell/preferences.h"

// The document holds the game session, and with it the game state, the saved game and the best
// scores; it lives from before the frame and its view until after them, so the view's close
// still finds the session. It turns the framework's new-document call into the session's
// start-up and New.
class CDropwheelDoc : public CDocument {
 public:
  CDropwheelDoc();

  const CRuntimeClass* GetRuntimeClass() const override;
  // At start-up: the session's files, theApp's run's. Later (New): a game in progress, or a saved
  // game that could not be read, is paused and the player asked; YES empties the saved game, after
  // moving an unread one aside. Other states start a new game at once. FALSE when the player
  // declined.
  BOOL OnNewDocument() override;
  const MessageMap* GetMessageMap() const override;

  // The player's preferences that the game goes by: the starting level for the games started from
  // now on, the patterns from the next frame, steady messages (or, until chosen, what the system
  // prefers) from the next blink.
  void UsePreferences(const Preferences& chosen);

  GameSession& Session() { return m_session; }
  const GameSession& Session() const { return m_session; }

 private:
  void OnBestScores();
  // "Preferences...": the dialog, then what it chose kept, and used by the game and the frame.
  void OnPreferences();

  ConfirmNewQuestion m_question;
  GameSession m_session;
};

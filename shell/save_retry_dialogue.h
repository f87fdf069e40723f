#pragma once

class GameSession;

// Keeps the document's game at close (as its state asks: see SaveGameInProgress) in its saved
// game's file, first moving an unread saved game aside. A folder that could not be flushed after
// the write is a warning on standard error: the game is in the file. A failure is one line on
// standard error, with the path and the reason; then, when mayAsk and no closing signal has asked
// the program to end, a message box offers Retry, or Cancel to close without saving. A signal that
// comes while the box is up ends it as Cancel. True when the game was kept or nothing needed
// keeping; false when it was lost.
bool SaveWithRetryDialogue(GameSession& session, bool mayAsk);

#pragma once

#include <cstdint>
#include <filesystem>

#include "persist/saved_game.h"

// Keeps the game at close (as the state asks: see SaveAtClose) in the file at path. A failure is
// one line on standard error, with the path and the reason; then, when mayAsk and no closing
// signal has asked the program to end, a message box offers Retry, or Cancel to close without
// saving. A signal that comes while the box is up ends it as Cancel. True when the game was kept
// or nothing needed keeping; false when it was lost.
bool SaveWithRetryDialogue(int32_t state, const std::filesystem::path& path, const SavedGame& game, bool mayAsk);

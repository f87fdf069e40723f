/*
 * Lets only a running or paused game through to WriteSavedGame.
 */
#include "persist/save_game_in_progress.h"

#include "game/game_state.h"
#include "persist/save_file.h"

std::error_code SaveGameInProgress(int32_t state, const FileInFolder& file, const SavedGame& game, FileSystem& files,
                                   std::error_code* folderNotFlushed) {
  // A skipped write returns success and leaves folderNotFlushed as the caller set it.
  if (state != GAME_RUNNING && state != GAME_PAUSED) return {};
  return WriteSavedGame(file, game, files, folderNotFlushed);
}

/*
 * Lets the game's state decide at close whether the saved game is written, and passes the write's
 * error on unchanged.
 */
#include "persist/save_at_close.h"

#include "game/game_state.h"
#include "persist/save_file.h"

std::error_code SaveAtClose(int32_t state, const std::filesystem::path& path, const SavedGame& game,
                            FileSystem& files) {
  if (state != GAME_RUNNING && state != GAME_PAUSED) return {};
  return WriteSavedGame(path, game, files);
}

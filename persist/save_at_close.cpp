#include "persist/save_at_close.h"

#include "game/game_state.h"
#include "persist/save_file.h"

std::error_code SaveAtClose(int32_t state, const std::filesystem::path& path, const GameFields& fields,
                            const Board& board, FileSystem& files) {
  if (state != GAME_RUNNING && state != GAME_PAUSED) return {};
  return WriteSavedGame(path, SavedGameOf(fields, board), files);
}

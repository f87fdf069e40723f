#pragma once

#include <cstdint>
#include <filesystem>
#include <system_error>

#include "files/file_system.h"
#include "files/folder_handle.h"
#include "persist/saved_game.h"

// Writes the game when one is in progress (running or paused), as the program's close does, and
// leaves the file alone in every other state: idle, resumable (the file still holds that game), new
// (just emptied) or over (emptied when the game ended). Empty when the game was
// written or nothing was to be; a folder that could not be flushed after the write is told through
// folderNotFlushed (see ReplaceFile).
std::error_code SaveGameInProgress(int32_t state, const FileInFolder& file, const SavedGame& game,
                                   FileSystem& files = SystemFiles(), std::error_code* folderNotFlushed = nullptr);

#pragma once

#include <cstdint>
#include <filesystem>
#include <system_error>

#include "persist/file_system.h"
#include "persist/saved_game.h"

// The program's close keeps a game that is running or paused and leaves the file alone in every
// other state: idle, resumable (the file still holds that game), new (just emptied) or over (the
// file keeps whatever was saved before). Empty when the game was written or nothing was to be.
std::error_code SaveAtClose(int32_t state, const std::filesystem::path& path, const SavedGame& game,
                            FileSystem& files = SystemFiles());

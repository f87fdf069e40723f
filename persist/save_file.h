#pragma once

#include <ctime>
#include <filesystem>
#include <system_error>

#include "files/file_system.h"
#include "files/folder_handle.h"
#include "game/board.h"
#include "game/game_fields.h"
#include "game/game_state.h"
#include "persist/saved_game.h"

// The operations on the saved-game file. Each opens, uses and closes the file within one call; none
// shows anything to the player, but each says what went wrong to callers that want to know. Each
// reaches the file by its name in its open folder (SaveFilePath follows a link in its place once,
// at the start), never waits on what it opens, and refuses anything but a regular file, a symbolic
// link included (FileError::NotRegularFile), leaving it as it is.

// Makes sure the file exists: a missing file is created empty; anything else, even a file that
// cannot be opened just now, is left as it is.
std::error_code EnsureSaveFile(const FileInFolder& file, FileSystem& files = SystemFiles());

// Cuts the file to 0 bytes, or creates it empty when it is missing: the game in it is given up for
// a new one. A file this process may not write is left as it is.
std::error_code EmptySaveFile(const FileInFolder& file, FileSystem& files = SystemFiles());

// Replaces the file with the 220-byte record (ReplaceFile); the previous save survives any failure.
std::error_code WriteSavedGame(const FileInFolder& file, const SavedGame& game, FileSystem& files = SystemFiles(),
                               std::error_code* folderNotFlushed = nullptr);

struct SavedGameRead {
  GameState state = GAME_IDLE;
  std::error_code error;                        // the file could not be opened or read
  SavedGameFault fault = SavedGameFault::None;  // it was read but is short or damaged
};

// Reads a saved game into the fields and the well: GAME_RESUMABLE when the file holds an accepted
// record, else GAME_IDLE. A short or refused file leaves the fields at their start values and the
// well empty; a file that cannot be opened or read changes nothing.
SavedGameRead ReadSavedGame(const FileInFolder& file, GameFields& fields, Board& board,
                            FileSystem& files = SystemFiles());

// Why a saved game that is there cannot be taken, so that it must be kept and never replaced
// unseen: the file could not be opened or read, or it holds a record with a field out of range.
// Empty for a game read, for no file, and for a short one (an emptied file holds no game).
std::error_code UnreadableReason(const SavedGameRead& read);

// Moves a saved game that could not be read out of the way of the next save, to
// "Dropwheel.dat.unread-YYYYMMDD-HHMMSS" in its folder (local time now; "-2", "-3", ... after it
// when that name is taken), so that the game in it is never replaced unseen. keptAs: where it went.
std::error_code KeepUnreadSaveFile(const FileInFolder& file, std::time_t now, std::filesystem::path& keptAs,
                                   FileSystem& files = SystemFiles());

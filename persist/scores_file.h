#pragma once

#include <sys/types.h>

#include <filesystem>
#include <system_error>

#include "files/file_system.h"
#include "files/folder_handle.h"
#include "persist/save_path.h"
#include "persist/scores_text.h"

inline constexpr const char* ScoresFileName = "scores";

// Where the best scores live: "scores" in the saved game's own folder, a link in its place followed
// as the saved game's is (TrustedFileIn). Nothing set when the saved game has no place, or when
// the link leads to a folder the player may not trust.
FileInFolder ScoresFileBeside(const FileInFolder& savedGame, uid_t player, FileSystem& files = SystemFiles());
// The same place as a path, found without making any folder: for a look that changes nothing.
// Empty when there is nowhere to keep a saved game.
std::filesystem::path ScoresFilePath(const RunningProgram& program, FileSystem& files = SystemFiles());

// What reading the scores file found. A missing file is an empty table and no error.
struct ScoresFileRead {
  DecodedScores decoded;
  std::error_code error;  // the file could not be opened or read (or is no regular file)
  bool tooLarge = false;  // far larger than any table of ours: not read at all
};

// Reads the file without ever waiting on what stands in its place.
ScoresFileRead ReadScoresFile(const FileInFolder& file, FileSystem& files = SystemFiles());

// Replaces the file with the table; the previous table survives any failure.
std::error_code WriteScoresFile(const FileInFolder& file, const BestScores& scores, FileSystem& files = SystemFiles());

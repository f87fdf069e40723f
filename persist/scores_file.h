#pragma once

#include <filesystem>
#include <system_error>

#include "files/file_system.h"
#include "persist/save_path.h"
#include "persist/scores_text.h"

inline constexpr const char* ScoresFileName = "scores";

// Where the best scores live: "scores" in the saved game's own folder, by the same place rule
// (SaveFilePath). Empty when there is nowhere to keep a saved game.
std::filesystem::path ScoresFilePath(const RunningProgram& program, FileSystem& files = SystemFiles());
// The scores file beside the saved game at savedGame; empty when that is.
std::filesystem::path ScoresFileBeside(const std::filesystem::path& savedGame);

// What reading the scores file found. A missing file is an empty table and no error.
struct ScoresFileRead {
  DecodedScores decoded;
  std::error_code error;  // the file could not be opened or read (or is no regular file)
  bool tooLarge = false;  // far larger than any table of ours: not read at all
};

// Reads the file, a symbolic link followed, without ever waiting on what stands at the path.
ScoresFileRead ReadScoresFile(const std::filesystem::path& path, FileSystem& files = SystemFiles());

// Replaces the file with the table; the previous table survives any failure.
std::error_code WriteScoresFile(const std::filesystem::path& path, const BestScores& scores,
                                FileSystem& files = SystemFiles());

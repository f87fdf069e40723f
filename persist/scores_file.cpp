#include "persist/scores_file.h"

#include <fcntl.h>

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "files/folder_trust.h"
#include "files/regular_file.h"
#include "files/replace_file.h"

namespace {

// Ten games take some 300 bytes; anything much larger is no table of ours.
constexpr std::size_t MaxScoresFileSize = 16384;

}  // namespace

FileInFolder ScoresFileBeside(const FileInFolder& savedGame, uid_t player, FileSystem& files) {
  if (!savedGame.IsSet()) return {};
  std::error_code refused;
  return TrustedFileIn(savedGame.folder, ScoresFileName, player, files, refused);
}

std::filesystem::path ScoresFilePath(const RunningProgram& program, FileSystem& files) {
  return PathBesideSaveFileWithoutMaking(program, ScoresFileName, files);
}

ScoresFileRead ReadScoresFile(const FileInFolder& file, FileSystem& files) {
  ScoresFileRead result;
  // One byte more than allowed tells a file that is too large from one that just fits.
  const SmallFileRead read = ReadSmallFile(file, MaxScoresFileSize + 1, files);
  if (read.error) {
    if (read.error != std::errc::no_such_file_or_directory) result.error = read.error;
    return result;
  }
  if (read.bytes.size() > MaxScoresFileSize) {
    result.tooLarge = true;
    return result;
  }
  result.decoded = DecodeScores(std::string_view(reinterpret_cast<const char*>(read.bytes.data()), read.bytes.size()));
  return result;
}

std::error_code WriteScoresFile(const FileInFolder& file, const BestScores& scores, FileSystem& files) {
  const std::string text = EncodeScores(scores);
  return ReplaceFile(file, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()), files);
}

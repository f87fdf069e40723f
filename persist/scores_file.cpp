#include "persist/scores_file.h"

#include <fcntl.h>

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "files/folder_trust.h"
#include "files/replace_file.h"
#include "persist/regular_file.h"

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
  const int fd = OpenRegularFile(file, O_RDONLY, files, result.error);
  if (fd < 0) {
    if (result.error == std::errc::no_such_file_or_directory) result.error.clear();
    return result;
  }
  // One byte more than allowed tells a file that is too large from one that just fits.
  std::vector<uint8_t> bytes(MaxScoresFileSize + 1);
  std::size_t filled = 0;
  result.error = ReadUpTo(files, fd, bytes, filled);
  files.Close(fd);
  if (result.error) return result;
  if (filled > MaxScoresFileSize) {
    result.tooLarge = true;
    return result;
  }
  result.decoded = DecodeScores(std::string_view(reinterpret_cast<const char*>(bytes.data()), filled));
  return result;
}

std::error_code WriteScoresFile(const FileInFolder& file, const BestScores& scores, FileSystem& files) {
  const std::string text = EncodeScores(scores);
  return ReplaceFile(file, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()), files);
}

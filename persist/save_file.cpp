#include "persist/save_file.h"

#include <fcntl.h>

#include <cerrno>
#include <span>
#include <string>

#include "files/file_error.h"
#include "files/regular_file.h"
#include "files/replace_file.h"

namespace {

// Creates the file empty, but only where there is none: whatever stands there already is not ours
// to cut.
std::error_code CreateEmptyFile(const FileInFolder& file, FileSystem& files) {
  std::error_code error;
  const int fd = CreateRegularFile(file, O_WRONLY | O_CREAT | O_EXCL, files, error);
  if (fd >= 0) files.Close(fd);
  return error;
}

}  // namespace

std::error_code EnsureSaveFile(const FileInFolder& file, FileSystem& files) {
  std::error_code error;
  const int fd = OpenRegularFile(file, O_RDONLY, files, error);
  if (fd >= 0) {
    files.Close(fd);
    return {};
  }
  // Only a missing file is made. Any other failure (a network folder's hiccup, a file that may not
  // be read) leaves the file as it is: the game in it may still be resumed another time.
  if (error == std::errc::no_such_file_or_directory) return CreateEmptyFile(file, files);
  return error;
}

std::error_code EmptySaveFile(const FileInFolder& file, FileSystem& files) {
  std::error_code error;
  const int fd = OpenRegularFile(file, O_WRONLY, files, error);
  if (fd < 0) return error == std::errc::no_such_file_or_directory ? CreateEmptyFile(file, files) : error;
  if (files.Truncate(fd, 0) != 0) error = LastSystemError();
  files.Close(fd);
  return error;
}

std::error_code WriteSavedGame(const FileInFolder& file, const SavedGame& game, FileSystem& files,
                               std::error_code* folderNotFlushed) {
  const SavedGameBytes bytes = EncodeSavedGame(game);
  return ReplaceFile(file, bytes, files, folderNotFlushed);
}

SavedGameRead ReadSavedGame(const FileInFolder& file, GameFields& fields, Board& board, FileSystem& files) {
  SavedGameRead result;
  const SmallFileRead read = ReadSmallFile(file, SavedGameSize, files);
  result.error = read.error;
  if (result.error) return result;

  const DecodedSavedGame decoded = DecodeSavedGame(read.bytes);
  if (!decoded.game) {
    result.fault = decoded.fault;
    fields = GameFields{};
    board.Clear();
    return result;
  }
  RestoreSavedGame(*decoded.game, fields, board);
  result.state = GAME_RESUMABLE;
  return result;
}

std::error_code UnreadableReason(const SavedGameRead& read) {
  if (read.error) return read.error == std::errc::no_such_file_or_directory ? std::error_code() : read.error;
  if (read.fault == SavedGameFault::None || read.fault == SavedGameFault::TooShort) return {};
  return read.fault;
}

std::error_code KeepUnreadSaveFile(const FileInFolder& file, std::time_t now, std::filesystem::path& keptAs,
                                   FileSystem& files) {
  std::tm local{};
  char stamp[32] = {};
  if (localtime_r(&now, &local) == nullptr || std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local) == 0) {
    return std::make_error_code(std::errc::invalid_argument);
  }
  std::string base = file.name;
  base += ".unread-";
  base += stamp;
  const int folder = file.folder.Fd();
  constexpr int MostKeptInOneSecond = 100;
  std::error_code error = std::make_error_code(std::errc::file_exists);
  for (int copy = 1; copy <= MostKeptInOneSecond; ++copy) {
    const std::string kept = copy == 1 ? base : base + "-" + std::to_string(copy);
    struct stat status {};
    // Only this copy writes the folder's saved game (it holds its lock), so a name seen free
    // stays free.
    if (files.StatusAt(folder, kept.c_str(), &status) == 0) continue;
    if (errno == ENOENT && files.RenameAt(folder, file.name.c_str(), folder, kept.c_str()) == 0) {
      keptAs = file.folder.Path() / kept;
      return {};
    }
    error = LastSystemError();
    break;
  }
  keptAs.clear();
  return error;
}

#include "persist/save_file.h"

#include <fcntl.h>

#include <cerrno>
#include <span>

#include "persist/replace_file.h"

namespace {

std::error_code LastError() { return {errno, std::generic_category()}; }

// Reads up to the record's size into buffer and counts the bytes in filled; bytes past the
// record are never looked at.
std::error_code ReadRecordBytes(FileSystem& files, int fd, SavedGameBytes& buffer, std::size_t& filled) {
  filled = 0;
  while (filled < buffer.size()) {
    const ssize_t got = files.Read(fd, buffer.data() + filled, buffer.size() - filled);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return LastError();
    if (got == 0) break;
    filled += static_cast<std::size_t>(got);
  }
  return {};
}

}  // namespace

std::error_code EnsureSaveFile(const std::filesystem::path& path, FileSystem& files) {
  const int fd = files.Open(path.c_str(), O_RDONLY | O_CLOEXEC, 0);
  if (fd >= 0) {
    files.Close(fd);
    return {};
  }
  // A file that exists but cannot be read holds no game this program could resume.
  return EmptySaveFile(path, files);
}

std::error_code EmptySaveFile(const std::filesystem::path& path, FileSystem& files) {
  const int fd = files.Open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return LastError();
  files.Close(fd);
  return {};
}

std::error_code WriteSavedGame(const std::filesystem::path& path, const SavedGame& game, FileSystem& files) {
  const SavedGameBytes bytes = EncodeSavedGame(game);
  return ReplaceFile(path, bytes, files);
}

SavedGameRead ReadSavedGame(const std::filesystem::path& path, GameFields& fields, Board& board, FileSystem& files) {
  SavedGameRead result;
  const int fd = files.Open(path.c_str(), O_RDONLY | O_CLOEXEC, 0);
  if (fd < 0) {
    result.error = LastError();
    return result;
  }
  SavedGameBytes buffer{};
  std::size_t filled = 0;
  result.error = ReadRecordBytes(files, fd, buffer, filled);
  files.Close(fd);
  if (result.error) return result;

  const DecodedSavedGame decoded = DecodeSavedGame(std::span(buffer).first(filled));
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

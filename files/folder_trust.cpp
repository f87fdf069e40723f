/*
 * Judges a folder by its type, owner and mode bits, and finds a file's final place through folders
 * that pass. IsTrustedFolder asks by path, KeepIfTrusted by open descriptor, and both leave the
 * verdict to TrustsFolderOf. TrustedFileIn follows links itself, one at a time, and puts each new
 * folder through KeepIfTrusted before reading anything in it; the folder it starts from must have
 * been checked by the caller.
 */
#include "files/folder_trust.h"

#include <limits.h>
#include <sys/stat.h>

#include <cerrno>

#include "files/file_error.h"
#include "files/follow_links.h"

namespace {

bool TrustsFolderOf(const struct stat& status, uid_t player, FolderTrust trust) {
  if (!S_ISDIR(status.st_mode)) return false;
  const bool ownerTrusted = status.st_uid == player || (trust.rootMayOwn && status.st_uid == 0);
  // Mode 0755 passes the usual mask 022 but not 077; 0775 fails both, as its group may write.
  const mode_t forbidden = trust.privateToOwner ? mode_t{0077} : mode_t{S_IWGRP | S_IWOTH};
  return ownerTrusted && (status.st_mode & forbidden) == 0;
}

}  // namespace

bool IsTrustedFolder(const std::filesystem::path& folder, uid_t player, FolderTrust trust) {
  struct stat status {};
  return lstat(folder.c_str(), &status) == 0 && TrustsFolderOf(status, player, trust);
}

FolderHandle KeepIfTrusted(FolderHandle folder, uid_t player, FileSystem& files, std::error_code& error,
                           FolderTrust trust) {
  if (!folder.IsOpen()) return folder;
  struct stat status {};
  if (files.Status(folder.Fd(), &status) != 0) {
    error = LastSystemError();
    return {};
  }
  if (!TrustsFolderOf(status, player, trust)) {
    error = FileError::UntrustedFolder;
    return {};
  }
  return folder;
}

FileInFolder TrustedFileIn(const FolderHandle& folder, const std::string& name, uid_t player, FileSystem& files,
                           std::error_code& error) {
  FileInFolder file{folder, name};
  for (int link = 0; link < MaximumLinks; ++link) {
    char text[PATH_MAX];
    const ssize_t length = files.ReadLinkAt(file.folder.Fd(), file.name.c_str(), text, sizeof text);
    // No link there (EINVAL), or nothing yet: the file is this name.
    if (length < 0 && (errno == EINVAL || errno == ENOENT)) return file;
    // A full buffer may hold a cut-off target, so it counts as too long.
    if (length < 0 || static_cast<std::size_t>(length) == sizeof text) {
      error = length < 0 ? LastSystemError() : std::make_error_code(std::errc::filename_too_long);
      return {};
    }
    const std::filesystem::path target(std::string(text, static_cast<std::size_t>(length)));
    if (!target.has_filename()) {
      error = FileError::NotRegularFile;
      return {};
    }
    // A target without a folder part, such as b, stays in this folder; ../x/b moves to ../x, taken
    // from here, and goes on with b.
    if (target.has_parent_path()) {
      file.folder = KeepIfTrusted(file.folder.Reach(target.parent_path(), files, error), player, files, error);
      if (!file.folder.IsOpen()) return {};
    }
    file.name = target.filename().native();
  }
  error = std::make_error_code(std::errc::too_many_symbolic_link_levels);
  return {};
}

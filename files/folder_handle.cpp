/*
 * Opens folders and wraps their descriptors in shared handles. Open, Subfolder and Reach all go
 * through OpenFrom and differ only in the starting folder and in whether a link in the last place
 * is followed. OpenFolderOf and OpenFolderOfName split a file's path into an open folder and a
 * plain name. A failure gives an empty handle or file with the reason in error, which success
 * leaves untouched.
 */
#include "files/folder_handle.h"

#include <fcntl.h>
#include <unistd.h>

#include <string>

#include "files/file_error.h"
#include "files/follow_links.h"

namespace {

// How the system names the open folder; fallback where it cannot say.
std::filesystem::path RealPathOf(int fd, const std::filesystem::path& fallback) {
  std::error_code unknown;
  std::filesystem::path path = std::filesystem::read_symlink("/proc/self/fd/" + std::to_string(fd), unknown);
  return !unknown && path.is_absolute() ? path : fallback;
}

}  // namespace

// Closed directly, not through the FileSystem it was opened by: the handle may outlive it.
FolderHandle::Descriptor::~Descriptor() { ::close(fd); }

FolderHandle FolderHandle::OpenFrom(int from, const std::filesystem::path& fromPath, const std::filesystem::path& path,
                                    int flags, FileSystem& files, std::error_code& error) {
  FolderHandle folder;
  const int fd = files.OpenAt(from, path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | flags, 0);
  if (fd < 0) {
    error = LastSystemError();
    return folder;
  }
  folder.m_descriptor = std::make_shared<const Descriptor>(fd);
  // The joined path serves only where /proc gives no answer: from /a/b, the path ../c becomes /a/c
  // by its text alone, links not considered.
  folder.m_path = RealPathOf(fd, (path.is_absolute() || fromPath.empty() ? path : fromPath / path).lexically_normal());
  return folder;
}

FolderHandle FolderHandle::Open(const std::filesystem::path& path, FileSystem& files, std::error_code& error) {
  return OpenFrom(AT_FDCWD, {}, path, 0, files, error);
}

FolderHandle FolderHandle::Subfolder(const std::string& name, FileSystem& files, std::error_code& error) const {
  // O_NOFOLLOW covers just the last part of a path, so name must be a single part, without
  // slashes.
  return OpenFrom(Fd(), m_path, name, O_NOFOLLOW, files, error);
}

FolderHandle FolderHandle::Reach(const std::filesystem::path& path, FileSystem& files, std::error_code& error) const {
  return OpenFrom(Fd(), m_path, path, 0, files, error);
}

FileInFolder OpenFolderOf(const std::filesystem::path& path, FileSystem& files, std::error_code& error) {
  // A path ending in a slash is passed on as it is, for OpenFolderOfName to refuse.
  return OpenFolderOfName(path.has_filename() ? FollowLinks(path) : path, files, error);
}

FileInFolder OpenFolderOfName(const std::filesystem::path& path, FileSystem& files, std::error_code& error) {
  // Without a file name there is nothing to put in the folder.
  if (!path.has_filename()) {
    error = std::make_error_code(std::errc::invalid_argument);
    return {};
  }
  FolderHandle folder = FolderHandle::Open(path.has_parent_path() ? path.parent_path() : ".", files, error);
  if (!folder.IsOpen()) return {};
  return {std::move(folder), path.filename().native()};
}

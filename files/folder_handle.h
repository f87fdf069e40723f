#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "files/file_system.h"

// A folder held open. Every file the program reads, makes, replaces, renames or removes in a
// folder of its own is reached through such a handle (openat and its kin), never by the folder's
// path again: whatever is done to that path once the folder was checked (the folder swapped for
// another, a link put in its place) cannot move where the program writes. Copies share the one
// open folder, which is closed with the last of them.
class FolderHandle {
 public:
  FolderHandle() = default;  // no folder: every call through it fails (EBADF)

  // The folder at path, every link on the way followed: a folder the player names may be one.
  static FolderHandle Open(const std::filesystem::path& path, FileSystem& files, std::error_code& error);
  // The folder of that name in this one. A symbolic link in its place is refused (ELOOP), as
  // whoever made the link could point it elsewhere; so is anything but a folder (ENOTDIR).
  FolderHandle Subfolder(const std::string& name, FileSystem& files, std::error_code& error) const;
  // The folder a path leads to, a relative one from here, every link on the way followed: where a
  // symbolic link in this folder points.
  FolderHandle Reach(const std::filesystem::path& path, FileSystem& files, std::error_code& error) const;

  bool IsOpen() const { return m_descriptor != nullptr; }
  int Fd() const { return m_descriptor != nullptr ? m_descriptor->fd : -1; }
  // The folder's own path, every link resolved, as the system names the open folder: for messages
  // and for whatever must give one name to one folder, however it was reached. Empty for none.
  const std::filesystem::path& Path() const { return m_path; }

 private:
  struct Descriptor {
    explicit Descriptor(int descriptor) : fd(descriptor) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor();
    const int fd;
  };
  static FolderHandle OpenFrom(int from, const std::filesystem::path& fromPath, const std::filesystem::path& path,
                               int flags, FileSystem& files, std::error_code& error);

  std::shared_ptr<const Descriptor> m_descriptor;
  std::filesystem::path m_path;
};

// A file by its name in an open folder: what every operation on the program's own files takes.
struct FileInFolder {
  FolderHandle folder;
  std::string name;

  bool IsSet() const { return folder.IsOpen() && !name.empty(); }
  // For messages and for what other processes must agree on; empty when the file is not set.
  std::filesystem::path Path() const { return IsSet() ? folder.Path() / name : std::filesystem::path(); }
  // Another file of the same folder.
  FileInFolder Beside(std::string other) const { return {folder, std::move(other)}; }
};

// The file a path names, each link in it followed (FollowLinks), in its folder opened: for a file
// whose place the person running a program chooses, such as a tool's output.
FileInFolder OpenFolderOf(const std::filesystem::path& path, FileSystem& files, std::error_code& error);
// The file a path names, in its folder opened (the links on the way to the folder followed), a
// link in the file's own place left as it is: for a file a program makes where it is told to,
// never at the end of a link.
FileInFolder OpenFolderOfName(const std::filesystem::path& path, FileSystem& files, std::error_code& error);

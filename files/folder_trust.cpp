/*
 * Judges a folder by type, owner and permission bits, all from a single lstat, which reports a
 * link itself and so refuses it.
 */
#include "files/folder_trust.h"

#include <sys/stat.h>

bool IsTrustedFolder(const std::filesystem::path& folder, uid_t player, FolderTrust trust) {
  struct stat status {};
  if (lstat(folder.c_str(), &status) != 0 || !S_ISDIR(status.st_mode)) return false;
  const bool ownerTrusted = status.st_uid == player || (trust.rootMayOwn && status.st_uid == 0);
  // Mode 0755 passes the group-and-other write check but fails the private one, as 0755 & 0077 is
  // 0055.
  const mode_t forbidden = trust.privateToOwner ? mode_t{0077} : mode_t{S_IWGRP | S_IWOTH};
  return ownerTrusted && (status.st_mode & forbidden) == 0;
}

#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "files/file_system.h"
#include "files/folder_handle.h"

// What a trusted folder must be beyond the rule every one of them keeps.
struct FolderTrust {
  // Root too may own it: for folders of installed code, which root could change anyway along
  // with the program itself.
  bool rootMayOwn = false;
  // Nobody else may even enter it: for a folder of sockets, where anyone who may enter may
  // connect.
  bool privateToOwner = false;
};

// The one rule for a folder the program puts its files in or takes code from: a real folder (a
// link is refused, as whoever owns the link could point it elsewhere later) owned by the player,
// into which no group and no other user may write (in a shared folder, even a sticky one, another
// user could put anything in the place of a file of ours). Where the program's places used to
// differ (a link followed for code, any mode for a runtime folder), this is the stricter rule.
bool IsTrustedFolder(const std::filesystem::path& folder, uid_t player, FolderTrust trust = {});

// The same rule, for a folder already open: the folder kept when it is trusted, else none, with
// why in error (FileError::UntrustedFolder, or why it could not be opened when it was not).
FolderHandle KeepIfTrusted(FolderHandle folder, uid_t player, FileSystem& files, std::error_code& error,
                           FolderTrust trust = {});

// The file of that name in a trusted folder. A symbolic link in its place, which only the player
// could have made there, is followed to its target, link after link, each read through the folder
// it is in; the folder each one leads to must be trusted as well. Reached once, when the program
// starts: from then on the file is this name in this folder, and a link that appears in its place
// later is never followed. Nothing set, with why in error, when a folder on the way is refused.
FileInFolder TrustedFileIn(const FolderHandle& folder, const std::string& name, uid_t player, FileSystem& files,
                           std::error_code& error);

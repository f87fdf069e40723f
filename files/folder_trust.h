#pragma once

#include <sys/types.h>

#include <filesystem>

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

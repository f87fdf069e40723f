#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "files/folder_handle.h"
#include "platform/win/native_screen.h"

// What the program's entry gives the framework.
struct WinMainOptions {
  int32_t windowWidth = 480;  // the first window, soft-key bar included, in the desktop's units
  int32_t windowHeight = 640;
  int32_t minWidth = 200;
  int32_t minHeight = 240;
  std::string appId;  // the desktop entry's id, given to the window (see NativeScreenOptions)
  // The smallest view that holds the program's picture in each orientation, for the window's
  // zoom; the framework adds the height of its own soft-key bar.
  ZoomLimits zoomLimits;
  // What the one-instance rule is kept by: the file that two copies must not both write (the
  // saved game), however it is spelt. Empty: no rule, as there is nothing two copies could both
  // write.
  FileInFolder instanceKey;
  // The other files that only the one running copy writes (the best scores, the settings): when
  // this start becomes that copy, what a killed writer left beside each of them goes, as beside
  // the instance key.
  std::vector<FileInFolder> instanceFiles;
};

// The framework's entry: keeps to one running copy per instance key (a start that only raises the
// running copy ends with 0 before it opens a display), opens the native window (hidden), then runs the application's
// InitInstance and its message loop, during which SIGTERM, SIGINT and SIGHUP close the program as its window's close
// button does. Returns the exit status: the loop's, or 1 when InitInstance failed, another copy holds the key without
// answering, something else stands where the lock file must be, or no display could be opened (the reason then in
// error).
int AfxWinMain(const WinMainOptions& options, std::string& error);

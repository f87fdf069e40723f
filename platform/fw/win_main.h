#pragma once

#include <cstdint>
#include <string>

// What the program's entry gives the framework.
struct WinMainOptions {
  int32_t windowWidth = 480;  // the first window, soft-key bar included, in the desktop's units
  int32_t windowHeight = 640;
  int32_t minWidth = 200;
  int32_t minHeight = 240;
};

// The framework's entry: opens the native window (hidden), keeps to one running copy per
// executable, then runs the application's InitInstance and its message loop. Returns the exit
// status; when no display can be opened, status 1 with the reason in error.
int AfxWinMain(const WinMainOptions& options, std::string& error);

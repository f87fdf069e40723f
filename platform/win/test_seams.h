#pragma once

#include <filesystem>

#include "platform/win/win_types.h"

// Replacements that let tests drive the clock and lay out device libraries as they need. The
// program itself never calls these, but for the browser build's page when a test loads it with a
// clock of its own.

using TickCountSource = DWORD (*)();
// GetTickCount returns what source returns; null brings back the monotonic clock. Set it while
// no other thread reads the clock.
void SetTickCountSource(TickCountSource source);

// LoadLibraryW looks in folder where it would look in the executable's own folder; the search
// order stays the same. An empty path brings back the executable's folder.
void SetModuleFolderForTesting(std::filesystem::path folder);

#pragma once

#include <filesystem>

// The running program's own file, every link resolved (from /proc/self/exe); empty when the
// system cannot say.
std::filesystem::path ExecutablePath();

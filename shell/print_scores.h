#pragma once

#include <filesystem>
#include <ostream>

// `dropwheel --scores`: the best-scores table kept at path, printed on out; what kept part of it
// from being read is said on err. The exit status: 0, or 1 when the file could not be read as a
// table at all.
int PrintBestScores(const std::filesystem::path& path, std::ostream& out, std::ostream& err);

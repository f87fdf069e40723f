#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>

#include "files/file_system.h"
#include "files/folder_handle.h"
#include "persist/best_scores.h"
#include "persist/scores_file.h"

// The best scores of a running program: the table read at start, each finished game entered and
// written at once, and the game that ended last remembered so that the table can mark it. Nothing
// here ever stops the game: a file that cannot be kept costs one line on the error stream.
class ScoreKeeper {
 public:
  // Reads the table kept in the file; a file not set means there is nowhere to keep one. A missing
  // file is an empty table and damaged lines are left out (and so out of the next write). A file
  // that is not a scores table, or cannot be read, is shown as an empty table and never written
  // over: whatever it holds is not ours to lose.
  void Load(const FileInFolder& file, FileSystem& files = SystemFiles());

  // A game has ended. When its score ranks, it enters the table, which is written at once, and it
  // is the entry marked until the next game ends; a game that does not rank marks none. The first
  // failure to keep the table is reported on errors; the later ones are not.
  void GameEnded(const ScoreEntry& game, std::ostream& errors, FileSystem& files = SystemFiles());

  const BestScores& Scores() const { return m_scores; }
  std::optional<std::size_t> Marked() const { return m_marked; }
  std::filesystem::path Path() const { return m_file.Path(); }
  // Why the file is left alone (ScoresFileRefusal); empty when games that rank are written to it.
  const std::string& Refusal() const { return m_refusal; }
  // Whether it is left alone because what it holds is not a table of ours, though it was read.
  bool HoldsNoTable() const { return m_bHoldsNoTable; }

 private:
  FileInFolder m_file;
  BestScores m_scores;
  std::optional<std::size_t> m_marked;
  std::string m_refusal;  // why the file is not to be written, when it is not
  bool m_bReported = false;
  bool m_bHoldsNoTable = false;
};

// Why a read left the file alone, in words for the player; empty when it may be written.
std::string ScoresFileRefusal(const std::filesystem::path& path, const ScoresFileRead& read);

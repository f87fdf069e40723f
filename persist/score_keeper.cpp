/*
 * Keeps the best scores in memory and writes them out only when the file may be replaced. Load
 * decides that once, as m_refusal, and GameEnded obeys it while still offering each game to the
 * table.
 */
#include "persist/score_keeper.h"

#include <system_error>

std::string ScoresFileRefusal(const std::filesystem::path& path, const ScoresFileRead& read) {
  if (path.empty()) return "there is no folder of yours to keep them in";
  if (read.error) return "it cannot be read (" + read.error.message() + ")";
  if (read.tooLarge || read.decoded.foreign) return "it is not a table of Dropwheel's scores";
  return {};
}

void ScoreKeeper::Load(const FileInFolder& file, FileSystem& files) {
  m_file = file;
  m_marked.reset();
  const ScoresFileRead read = ReadScoresFile(file, files);
  m_refusal = ScoresFileRefusal(file.Path(), read);
  m_bHoldsNoTable = file.IsSet() && !read.error && (read.tooLarge || read.decoded.foreign);
  m_scores = m_refusal.empty() ? read.decoded.scores : BestScores();
}

void ScoreKeeper::GameEnded(const ScoreEntry& game, std::ostream& errors, FileSystem& files) {
  m_marked = m_scores.Enter(game);
  if (!m_marked) return;
  // A failed write is not stored in m_refusal, so the next ranking game tries the file again;
  // m_bReported alone silences the later failures.
  std::string reason = m_refusal;
  if (reason.empty()) {
    if (const std::error_code error = WriteScoresFile(m_file, m_scores, files)) reason = error.message();
  }
  if (reason.empty() || m_bReported) return;
  m_bReported = true;
  const std::filesystem::path path = m_file.Path();
  errors << "dropwheel: cannot keep the best scores" << (path.empty() ? "" : " in '" + path.string() + "'") << ": "
         << reason << "; this session's scores are shown but not kept.\n";
}

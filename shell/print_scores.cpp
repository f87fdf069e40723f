/*
 * Reads the best scores and prints them as text. What ScoresFileRefusal objects to ends the call
 * with status 1 and nothing on out, while damaged lines only earn a note on err before the
 * remaining scores are printed.
 */
#include "shell/print_scores.h"

#include "files/folder_handle.h"
#include "persist/score_keeper.h"
#include "persist/scores_file.h"
#include "shell/score_texts.h"

int PrintBestScores(const std::filesystem::path& path, std::ostream& out, std::ostream& err) {
  ScoresFileRead read;
  std::error_code unreachable;
  // A folder not made yet holds no scores yet.
  if (const FileInFolder file = OpenFolderOf(path, SystemFiles(), unreachable); file.IsSet()) {
    read = ReadScoresFile(file);
  } else if (unreachable != std::errc::no_such_file_or_directory && !path.empty()) {
    // A missing folder or an empty path leaves read as constructed; ScoresFileRefusal still gets
    // the path itself to judge by.
    read.error = unreachable;
  }
  if (const std::string refusal = ScoresFileRefusal(path, read); !refusal.empty()) {
    err << "dropwheel: cannot show the best scores" << (path.empty() ? "" : " of '" + path.string() + "'") << ": "
        << refusal << ".\n";
    return 1;
  }
  if (read.decoded.damagedLines != 0) {
    err << "dropwheel: " << read.decoded.damagedLines << " damaged line" << (read.decoded.damagedLines == 1 ? "" : "s")
        << " of '" << path.string() << "' left out.\n";
  }
  out << ScoresTableText(read.decoded.scores);
  return 0;
}

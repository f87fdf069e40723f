/*
 * Turns a scores file into a printed table, or into one line on err and status 1 when the file is
 * refused.
 */
#include "shell/print_scores.h"

#include "persist/score_keeper.h"
#include "persist/scores_file.h"
#include "shell/score_texts.h"

int PrintBestScores(const std::filesystem::path& path, std::ostream& out, std::ostream& err) {
  const ScoresFileRead read = ReadScoresFile(path);
  if (const std::string refusal = ScoresFileRefusal(path, read); !refusal.empty()) {
    err << "dropwheel: cannot show the best scores" << (path.empty() ? "" : " of '" + path.string() + "'") << ": "
        << refusal << ".\n";
    return 1;
  }
  // Damaged lines do not change the status: with two of them the other scores are still printed
  // and 0 is returned.
  if (read.decoded.damagedLines != 0) {
    err << "dropwheel: " << read.decoded.damagedLines << " damaged line" << (read.decoded.damagedLines == 1 ? "" : "s")
        << " of '" << path.string() << "' left out.\n";
  }
  out << ScoresTableText(read.decoded.scores);
  return 0;
}

#include "shell/best_scores_dlg.h"

#include <string>

#include "platform/win/wide_text.h"
#include "res/resource_tables.h"
#include "shell/score_texts.h"

namespace {

// U+2007, a space as wide as a digit: numbers padded with it to one length are all as wide in the
// table's font, whose digits are all of one width, so that centred in their column they line up
// on their last digits.
constexpr wchar_t FigureSpace = L'\u2007';

std::wstring RightAligned(int64_t value, std::size_t width) {
  std::wstring text = std::to_wstring(value);
  if (text.size() < width) text.insert(0, width - text.size(), FigureSpace);
  return text;
}

int CellId(std::size_t row, int column) { return IDC_SCORES_CELL + static_cast<int>(row) * SCORES_COLUMNS + column; }

}  // namespace

CBestScoresDlg::CBestScoresDlg(const ScoreKeeper& scores) : CDialog(IDD_BEST_SCORES), m_scores(scores) {}

BOOL CBestScoresDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  const auto games = m_scores.Scores().Entries();
  if (games.empty()) SetDlgItemTextW(IDC_SCORES_NONE, Utf8ToWide(NoScoresText).c_str());
  for (std::size_t i = 0; i < games.size(); ++i) {
    const std::size_t row = i + 1;  // under the headings
    const std::wstring cells[SCORES_COLUMNS] = {RightAligned(static_cast<int64_t>(row), 2),
                                                RightAligned(games[i].score, 6), RightAligned(games[i].level, 2),
                                                Utf8ToWide(EndedText(games[i].ended))};
    for (int column = 0; column < SCORES_COLUMNS; ++column) {
      SetDlgItemTextW(CellId(row, column), cells[column].c_str());
      HighlightDlgItem(CellId(row, column), m_scores.Marked() == i);
    }
  }
  return TRUE;
}

#pragma once

#include "persist/score_keeper.h"
#include "platform/fw/dialog.h"

// The best-scores table (template 102), over the whole window as About is: rank, score, level and
// date of each of the ten best games, the game that just ended on a highlighted band. It closes
// by its title bar's OK button, Enter or Escape (a gamepad's A or B), and changes nothing.
class CBestScoresDlg : public CDialog {
 public:
  explicit CBestScoresDlg(const ScoreKeeper& scores);

  BOOL OnInitDialog() override;

 private:
  const ScoreKeeper& m_scores;
};

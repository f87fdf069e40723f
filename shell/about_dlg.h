#pragma once

#include "platform/fw/dialog.h"

// The About box (template 100): the program's icon, name and version. It closes by its title bar's
// OK button, Enter or Escape, and changes nothing in the game.
class CAboutDlg : public CDialog {
 public:
  CAboutDlg();

  BOOL OnInitDialog() override;
  const MessageMap* GetMessageMap() const override;

 private:
  // The controls keep the template's places whatever the window's size or orientation.
  void OnSize(UINT nType, int cx, int cy);
};

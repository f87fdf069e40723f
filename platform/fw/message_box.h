#pragma once

#include <string>

#include "platform/fw/dialog.h"

// A message box drawn by the program itself, as its other dialogs are: it covers the window, its
// title is the application's name, its text is wrapped in whole words to the window's width
// (laid out again when the window changes size), and its buttons (OK, or Retry and Cancel) sit
// centred below the text. Keys, the gamepad, the mouse and touch work it as any dialog; a close
// request (the window's close button, a closing signal) ends it as Cancel.
class CMessageBox : public CDialog {
 public:
  // nType: MB_OK or MB_RETRYCANCEL.
  CMessageBox(std::wstring title, std::wstring text, UINT nType);

  const MessageMap* GetMessageMap() const override;

 protected:
  std::vector<RECT> LayOut(const RECT& client) override;

 private:
  void OnRetry();
};

// Shows text in a message box titled with the application's name (and on standard error), with
// OK (MB_OK) or Retry and Cancel (MB_RETRYCANCEL). Returns the button pressed: IDOK, IDRETRY or
// IDCANCEL; where no box can be shown, IDOK for a plain message and IDCANCEL for a question.
int AfxMessageBox(const wchar_t* lpszText, UINT nType = MB_OK);

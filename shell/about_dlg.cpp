/*
 * Runs the About box from its template, with a message map that gives WM_SIZE an empty handler and
 * otherwise builds on CDialog's.
 */
#include "shell/about_dlg.h"

#include <array>

#include "res/resource_tables.h"

CAboutDlg::CAboutDlg() : CDialog(IDD_ABOUTBOX) {}

BOOL CAboutDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  return TRUE;
}

const MessageMap* CAboutDlg::GetMessageMap() const {
  static constexpr std::array entries{OnMessage<&CAboutDlg::OnSize>(WM_SIZE)};
  static const MessageMap map{CDialog::GetMessageMap(), entries};
  return &map;
}

void CAboutDlg::OnSize(UINT, int, int) {}

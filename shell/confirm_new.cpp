/*
 * Runs the question modally and reads the answer from a flag that the YES handler sets, so closing
 * the dialog in another way counts as no.
 */
#include "shell/confirm_new.h"

#include <array>

#include "res/resource_tables.h"

CConfirmNew::CConfirmNew(CWnd* pParent) : CDialog(IDD_CONFIRM_NEW, pParent) {}

const CRuntimeClass* CConfirmNew::GetRuntimeClass() const {
  static const CRuntimeClass runtimeClass{"CConfirmNew", nullptr};
  return &runtimeClass;
}

const MessageMap* CConfirmNew::GetMessageMap() const {
  static constexpr std::array entries{::OnCommand<&CConfirmNew::OnYes>(IDOK)};
  static const MessageMap map{CDialog::GetMessageMap(), entries};
  return &map;
}

void CConfirmNew::OnYes() {
  // Set before OnOK, which ends the dialog.
  m_bConfirmed = 1;
  OnOK();
}

std::optional<bool> ConfirmNewQuestion::Ask() {
  CConfirmNew dialog;
  dialog.DoModal();
  return dialog.m_bConfirmed == 1;
}

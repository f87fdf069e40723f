#pragma once

#include <cstdint>

#include "platform/fw/dialog.h"

// The question asked before a new game replaces one in progress (template 134): YES (command 1,
// also the title bar's OK) confirms; NO or any other way of closing it declines.
class CConfirmNew : public CDialog {
 public:
  explicit CConfirmNew(CWnd* pParent = nullptr);

  const CRuntimeClass* GetRuntimeClass() const override;
  const MessageMap* GetMessageMap() const override;

  int32_t m_bConfirmed = 0;

 private:
  void OnYes();
};

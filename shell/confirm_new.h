#pragma once

#include <cstdint>
#include <optional>

#include "platform/fw/dialog.h"
#include "session/new_game_question.h"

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

// The session's question at New, as the window asks it: CConfirmNew, run modally, the game ticking
// behind it.
class ConfirmNewQuestion : public NewGameQuestion {
 public:
  std::optional<bool> Ask() override;
};

#pragma once

#include "platform/fw/command_bar.h"
#include "platform/fw/frame_wnd.h"
#include "res/control_map.h"

// The main window: the view, the soft-key bar below it, and the devices switched on once both
// exist.
class CMainFrame : public CFrameWnd {
 public:
  const CRuntimeClass* GetRuntimeClass() const override;
  const MessageMap* GetMessageMap() const override;
  BOOL PreCreateWindow(CREATESTRUCTW& cs) override;
  // The keys and buttons of the game's commands and of the soft keys, from now on.
  void SetControls(const ControlMap& controls);

 protected:
  // The view, then the soft-key bar, then the tilt sensor and the wheel hook on this window.
  int OnCreate(CREATESTRUCTW* lpCreateStruct);
  // The soft keys' menu is opening: it is heard.
  void OnInitMenuPopup();

 private:
  CCommandBar m_wndCommandBar;
};

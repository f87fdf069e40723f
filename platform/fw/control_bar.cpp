/*
 * Ties a bar to its frame: it is registered only once its window exists, and it removes itself
 * when destroyed.
 */
#include "platform/fw/control_bar.h"

#include "platform/fw/frame_wnd.h"

CControlBar::~CControlBar() {
  if (auto* frame = dynamic_cast<CFrameWnd*>(GetParent()); frame != nullptr) frame->RemoveControlBar(this);
}

BOOL CControlBar::CreateBar(CWnd* pParentWnd, DWORD dwStyle, UINT nID) {
  m_dwStyle = dwStyle;
  m_nID = nID;
  auto* frame = dynamic_cast<CFrameWnd*>(pParentWnd);
  // The parent must be a CFrameWnd; any other fails before a window is made.
  if (frame == nullptr || !CreateEx(pParentWnd, 0, 0, 0, 0)) return FALSE;
  frame->AddControlBar(this);
  return TRUE;
}

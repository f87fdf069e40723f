/*
 * Links a window to one document: the view registers with it and leaves it again, hands it the
 * commands that its own message map does not take, and turns WM_PAINT into a call of the derived
 * class's OnDraw.
 */
#include "platform/fw/view.h"

#include <array>

#include "platform/fw/paint_dc.h"

CView::~CView() {
  if (m_pDocument != nullptr) m_pDocument->RemoveView(this);
}

void CView::SetDocument(CDocument* pDocument) {
  // Leaves the old document first; null then leaves the view without one.
  if (m_pDocument != nullptr) m_pDocument->RemoveView(this);
  m_pDocument = pDocument;
  if (m_pDocument != nullptr) m_pDocument->AddView(this);
}

void CView::OnInitialUpdate() { Invalidate(TRUE); }

BOOL CView::OnCmdMsg(UINT nID) {
  if (CWnd::OnCmdMsg(nID)) return TRUE;
  return m_pDocument != nullptr && m_pDocument->OnCmdMsg(nID);
}

const MessageMap* CView::GetMessageMap() const {
  static constexpr std::array entries{OnMessage<&CView::OnPaint>(WM_PAINT)};
  static const MessageMap map{CWnd::GetMessageMap(), entries};
  return &map;
}

void CView::OnPaint() {
  CPaintDC dc(this);
  OnDraw(&dc);
}

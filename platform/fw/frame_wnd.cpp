/*
 * Builds the main window around one view and passes layout, keys and commands on to it. LoadFrame
 * lends the creation context to the WM_CREATE handler, which makes the view; InitialUpdateFrame
 * later makes that view the active one, and until then commands skip it. Size changes and added
 * bars both end in RecalcLayout.
 */
#include "platform/fw/frame_wnd.h"

#include <algorithm>
#include <array>

#include "platform/fw/control_bar.h"
#include "platform/fw/win_app.h"

// The windows go first, so that the view's object outlives its window, as it does on a close.
CFrameWnd::~CFrameWnd() { DestroyWindow(); }

const MessageMap* CFrameWnd::GetMessageMap() const {
  static constexpr std::array entries{
      OnMessage<&CFrameWnd::OnCreate>(WM_CREATE),
      OnMessage<&CFrameWnd::OnSize>(WM_SIZE),
      OnMessage<&CFrameWnd::OnRaiseInstance>(WM_RAISE_INSTANCE),
  };
  static const MessageMap map{CWnd::GetMessageMap(), entries};
  return &map;
}

BOOL CFrameWnd::LoadFrame(UINT nIDResource, CCreateContext* pContext) {
  m_accelerators = CAcceleratorTable(AfxGetResourceSource().LoadAccelerators(nIDResource));
  // WM_CREATE arrives while CreateEx runs, and OnCreate finds the context through this member. It
  // is cleared afterwards because the context belongs to the caller.
  m_pCreateContext = pContext;
  const BOOL created = CreateEx(nullptr, 0, 0, CW_USEDEFAULT, CW_USEDEFAULT);
  m_pCreateContext = nullptr;
  return created;
}

int CFrameWnd::OnCreate(CREATESTRUCTW* lpCreateStruct) {
  return OnCreateClient(lpCreateStruct, m_pCreateContext) ? 0 : -1;
}

BOOL CFrameWnd::OnCreateClient(CREATESTRUCTW*, CCreateContext* pContext) {
  if (pContext == nullptr || pContext->m_pNewViewClass == nullptr) return TRUE;
  std::unique_ptr<CObject> object = pContext->m_pNewViewClass->CreateObject();
  auto* view = dynamic_cast<CView*>(object.get());
  if (view == nullptr) return FALSE;
  // Ownership moves to m_pView only after the cast has succeeded; an object of the wrong class is
  // still freed by the unique_ptr above.
  object.release();
  m_pView.reset(view);
  view->SetDocument(pContext->m_pCurrentDoc);
  RECT client;
  GetClientRect(&client);
  return view->CreateEx(this, 0, 0, client.right, client.bottom);
}

void CFrameWnd::InitialUpdateFrame(CDocument*, BOOL bMakeVisible) {
  if (m_pView != nullptr) {
    m_pViewActive = m_pView.get();
    m_pView->OnInitialUpdate();
  }
  if (bMakeVisible) {
    ShowWindow(SW_SHOW);
    SetActiveWindow(m_hWnd);
    if (m_pViewActive != nullptr) m_pViewActive->SetFocus();
  }
}

void CFrameWnd::AddControlBar(CControlBar* pBar) {
  m_controlBars.push_back(pBar);
  RecalcLayout();
}

void CFrameWnd::RemoveControlBar(CControlBar* pBar) { std::erase(m_controlBars, pBar); }

// The bars stack up from the bottom edge; the view takes the rest.
void CFrameWnd::RecalcLayout() {
  RECT client;
  GetClientRect(&client);
  int32_t bottom = client.bottom;
  // With a client height of 640 and two bars of 26, the first bar's top is 614 and the second's
  // 588, so the view gets 588 rows.
  for (CControlBar* bar : m_controlBars) {
    const int32_t height = bar->BarHeight();
    bottom -= height;
    bar->MoveWindow(0, bottom, client.right, height);
  }
  // The view can exist before its window does. The lower limit of 0 keeps its height from going
  // negative when the bars are taller than the client area.
  if (m_pView != nullptr && m_pView->m_hWnd != nullptr) m_pView->MoveWindow(0, 0, client.right, std::max(bottom, 0));
}

void CFrameWnd::OnSize(UINT, int, int) { RecalcLayout(); }

BOOL CFrameWnd::OnCmdMsg(UINT nID) {
  if (m_pViewActive != nullptr && m_pViewActive->OnCmdMsg(nID)) return TRUE;
  if (CWnd::OnCmdMsg(nID)) return TRUE;
  CWinApp* app = AfxGetApp();
  return app != nullptr && app->OnCmdMsg(nID);
}

BOOL CFrameWnd::PreTranslateMessage(MSG* pMsg) {
  if (pMsg->message != WM_KEYDOWN) return FALSE;
  // The bars see a key before the accelerators, so a key that a bar takes never becomes a command.
  for (CControlBar* bar : m_controlBars) {
    if (bar->PreTranslateKey(*pMsg)) return TRUE;
  }
  return m_accelerators.Translate(m_hWnd, *pMsg);
}

void CFrameWnd::OnRaiseInstance() { SetForegroundWindow(m_hWnd); }

// Closing the main window (WM_CLOSE, whose default destroys it) ends the document and the loop.
void CFrameWnd::PostNcDestroy() {
  if (CWinApp* app = AfxGetApp(); app != nullptr) app->OnFrameDestroyed(this);
}

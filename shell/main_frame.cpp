#include "shell/main_frame.h"

#include <array>

#include "res/resource_tables.h"
#include "shell/dropwheel_app.h"
#include "shell/program_run.h"

const CRuntimeClass* CMainFrame::GetRuntimeClass() const { return RuntimeClassOf<CMainFrame>("CMainFrame"); }

const MessageMap* CMainFrame::GetMessageMap() const {
  static constexpr std::array entries{OnMessage<&CMainFrame::OnCreate>(WM_CREATE),
                                      OnMessage<&CMainFrame::OnInitMenuPopup>(WM_INITMENUPOPUP)};
  static const MessageMap map{CFrameWnd::GetMessageMap(), entries};
  return &map;
}

BOOL CMainFrame::PreCreateWindow(CREATESTRUCTW& cs) { return CFrameWnd::PreCreateWindow(cs) ? TRUE : FALSE; }

int CMainFrame::OnCreate(CREATESTRUCTW* lpCreateStruct) {
  if (CFrameWnd::OnCreate(lpCreateStruct) == -1) return -1;
  if (!m_wndCommandBar.Create(this, WS_CHILD | WS_VISIBLE | CBRS_TOP, 0xE800) ||
      !m_wndCommandBar.InsertMenuBar(IDR_MAINFRAME, 0xFFFF) || !m_wndCommandBar.AddAdornments(0)) {
    return -1;
  }
  m_wndCommandBar.SetBarStyle(m_wndCommandBar.GetBarStyle() | CBRS_SIZE_FIXED);
  CDeviceBridge& bridge = static_cast<CDropwheelApp*>(AfxGetApp())->ThisRun().m_bridge;
  bridge.DoCommand(BRIDGE_OPEN_TILT, nullptr, nullptr);
  bridge.DoCommand(BRIDGE_HOOK_WHEEL, m_hWnd, &OnNavWheel);
  return 0;
}

void CMainFrame::OnInitMenuPopup() { theApp.ThisRun().m_sound.Play(SoundCue::Menu); }

/*
 * Makes the application object reachable through AfxGetApp and runs its message loop. Messages for
 * the main frame or its children are offered to that frame first and dispatched only when it
 * declines them. New documents come from the document template, and the end of the main frame
 * posts the quit message that stops the loop.
 */
#include "platform/fw/win_app.h"

#include <array>

#include "platform/fw/frame_wnd.h"
#include "platform/fw/resources.h"
#include "platform/fw/screen_surface.h"
#include "platform/win/message_loop.h"
#include "platform/win/messages.h"

namespace {
CWinApp* g_pApp = nullptr;
}  // namespace

CWinApp* AfxGetApp() { return g_pApp; }

CWnd* AfxGetMainWnd() { return g_pApp != nullptr ? g_pApp->m_pMainWnd : nullptr; }

CWinApp::CWinApp(const wchar_t* lpszAppName) : m_pszAppName(lpszAppName != nullptr ? lpszAppName : L"") {
  g_pApp = this;
}

CWinApp::~CWinApp() {
  // Released while AfxGetApp still returns this object, so code that runs during the template's
  // destruction can still reach the application.
  m_pDocTemplate.reset();
  if (g_pApp == this) g_pApp = nullptr;
}

const MessageMap* CWinApp::GetMessageMap() const {
  static constexpr std::array entries{OnCommand<&CWinApp::OnAppExit>(ID_APP_EXIT)};
  static const MessageMap map{CCmdTarget::GetMessageMap(), entries};
  return &map;
}

BOOL CWinApp::InitInstance() { return TRUE; }

void CWinApp::AddDocTemplate(std::unique_ptr<CSingleDocTemplate> pTemplate) { m_pDocTemplate = std::move(pTemplate); }

void CWinApp::ParseCommandLine(CCommandLineInfo& rCmdInfo) {
  rCmdInfo.m_nShellCommand = CCommandLineInfo::Command::FileNew;
}

BOOL CWinApp::ProcessShellCommand(CCommandLineInfo& rCmdInfo) {
  if (rCmdInfo.m_nShellCommand != CCommandLineInfo::Command::FileNew) return TRUE;
  return m_pDocTemplate != nullptr && m_pDocTemplate->OpenDocumentFile() != nullptr;
}

void CWinApp::OnFileNew() {
  if (m_pDocTemplate != nullptr) m_pDocTemplate->OpenDocumentFile();
}

// The program keeps no documents in files: Open has nothing to open.
void CWinApp::OnFileOpen() {}

void CWinApp::OnAppExit() {
  // Posted rather than sent, so the current command finishes before the close begins.
  if (m_pMainWnd != nullptr) m_pMainWnd->PostMessage(WM_CLOSE);
}

void CWinApp::OnFrameDestroyed(CFrameWnd* pFrame) {
  if (pFrame == m_pMainWnd) {
    m_pMainWnd = nullptr;
    PostQuitMessage(0);
  }
  if (m_pDocTemplate != nullptr) m_pDocTemplate->OnFrameDestroyed(pFrame);
}

BOOL CWinApp::PreTranslateMessage(MSG* pMsg) {
  auto* frame = dynamic_cast<CFrameWnd*>(m_pMainWnd);
  if (frame == nullptr) return FALSE;
  // Climbs from the target window through its parents; a message without a window, or for one
  // outside the main frame's tree, goes to normal dispatch.
  for (HWND hWnd = pMsg->hwnd; hWnd != nullptr; hWnd = GetParent(hWnd)) {
    if (hWnd == frame->m_hWnd) return frame->PreTranslateMessage(pMsg);
  }
  return FALSE;
}

int CWinApp::Run() {
  MSG msg;
  while (GetMessageW(&msg)) {
    if (!PreTranslateMessage(&msg)) DispatchMessageW(&msg);
  }
  // The loop can end before it next runs idle, so what the last messages painted is presented
  // here.
  ScreenSurface::Instance().PresentIfChanged();
  return ExitInstance();
}

int CWinApp::ExitInstance() { return 0; }

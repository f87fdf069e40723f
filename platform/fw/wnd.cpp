/*
 * Binds window handles to C++ objects and turns window messages into calls on them. CreateEx
 * announces the object, AfxWndProc ties it to the handle when the first message arrives, and later
 * messages find it through the handle map. WindowProc then picks the command route, a message map
 * entry or DefWindowProc. WM_NCDESTROY undoes the tie. The map, the announced object and the
 * current message are shared by all windows without a lock.
 */
#include "platform/fw/wnd.h"

#include <unordered_map>

#include "platform/win/messages.h"
#include "platform/win/timers.h"
#include "platform/win/window.h"

namespace {

// The map is never freed, so a window destroyed during static destruction can still be looked up.
std::unordered_map<HWND, CWnd*>& WindowObjects() {
  static std::unordered_map<HWND, CWnd*>& objects = *new std::unordered_map<HWND, CWnd*>;
  return objects;
}

// The object whose window is being created: it takes the handle with the window's first message.
CWnd* g_pWndInit = nullptr;

// The message being handled, for Default(). Kept outside the object, which a handler may delete.
MSG g_currentMsg{};

}  // namespace

CWnd::~CWnd() {
  // The handle is null once WM_NCDESTROY has been handled, so a window that is already gone is not
  // destroyed twice.
  if (m_hWnd != nullptr) ::DestroyWindow(m_hWnd);
}

CWnd* CWnd::FromHandle(HWND hWnd) {
  const auto found = WindowObjects().find(hWnd);
  return found != WindowObjects().end() ? found->second : nullptr;
}

LRESULT CWnd::AfxWndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
  CWnd* pWnd = FromHandle(hWnd);
  if (pWnd == nullptr && g_pWndInit != nullptr) {
    pWnd = g_pWndInit;
    // Cleared before the message is handled, so that a window created by the handler cannot be
    // tied to this object.
    g_pWndInit = nullptr;
    pWnd->m_hWnd = hWnd;
    WindowObjects()[hWnd] = pWnd;
  }
  if (pWnd == nullptr) return 0;
  const LRESULT result = pWnd->WindowProc(message, wParam, lParam);
  // The object is still used here after its handler has run, so a WM_NCDESTROY handler must not
  // delete it. PostNcDestroy is the place for that: the tie is already undone and nothing touches
  // the object afterwards.
  if (message == WM_NCDESTROY) {
    WindowObjects().erase(hWnd);
    pWnd->m_hWnd = nullptr;
    pWnd->PostNcDestroy();
  }
  return result;
}

BOOL CWnd::CreateEx(CWnd* pParentWnd, int32_t x, int32_t y, int32_t width, int32_t height, void* lpParam) {
  CREATESTRUCTW cs{lpParam, pParentWnd != nullptr ? pParentWnd->m_hWnd : nullptr, width, height, x, y};
  if (!PreCreateWindow(cs)) return FALSE;
  g_pWndInit = this;
  const HWND hWnd =
      CreateWindowExW(&AfxWndProc, pParentWnd != nullptr ? pParentWnd->m_hWnd : nullptr, x, y, width, height, lpParam);
  // Also drops the announcement when creation failed before any message arrived.
  g_pWndInit = nullptr;
  return hWnd != nullptr ? TRUE : FALSE;
}

BOOL CWnd::DestroyWindow() { return m_hWnd != nullptr ? ::DestroyWindow(m_hWnd) : FALSE; }

// Touches no member after the handler has run: a handler may have deleted the object.
LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // Handlers may send further messages, which overwrite the current one. Restoring it lets a
  // WM_CLOSE handler that sent a WM_COMMAND still call Default() for WM_CLOSE.
  const MSG previous = g_currentMsg;
  g_currentMsg = {m_hWnd, message, wParam, lParam};
  LRESULT result = 0;
  if (message == WM_COMMAND) {
    result = OnCommand(wParam, lParam) ? 0 : DefWindowProc(message, wParam, lParam);
  } else if (const MessageMapEntry* entry = FindEntry(message, 0); entry != nullptr) {
    result = entry->handler(*this, wParam, lParam);
  } else {
    result = DefWindowProc(message, wParam, lParam);
  }
  g_currentMsg = previous;
  return result;
}

BOOL CWnd::PreCreateWindow(CREATESTRUCTW&) { return TRUE; }

BOOL CWnd::PreTranslateMessage(MSG*) { return FALSE; }

// The command id is the low 16 bits: wParam 0x1E141 gives 0xE141, ID_APP_EXIT.
BOOL CWnd::OnCommand(WPARAM wParam, LPARAM) { return OnCmdMsg(LOWORD(wParam)); }

LRESULT CWnd::DefWindowProc(UINT message, WPARAM, LPARAM) {
  switch (message) {
    case WM_PAINT: {
      PAINTSTRUCT paint;
      // Beginning and ending the paint marks the window as up to date; without it WM_PAINT would
      // keep coming.
      BeginPaint(m_hWnd, &paint);
      EndPaint(m_hWnd, &paint);
      return 0;
    }
    case WM_CLOSE: DestroyWindow(); return 0;
    default: return 0;
  }
}

// Meant for use inside a handler: it passes on the message being handled with its original
// parameters, whatever the handler received.
LRESULT CWnd::Default() { return DefWindowProc(g_currentMsg.message, g_currentMsg.wParam, g_currentMsg.lParam); }

CWnd* CWnd::GetParent() const { return FromHandle(::GetParent(m_hWnd)); }
BOOL CWnd::EnableWindow(BOOL bEnable) { return ::EnableWindow(m_hWnd, bEnable); }
BOOL CWnd::IsWindowEnabled() const { return ::IsWindowEnabled(m_hWnd); }
BOOL CWnd::ShowWindow(int nCmdShow) { return ::ShowWindow(m_hWnd, nCmdShow); }
void CWnd::UpdateWindow() { ::UpdateWindow(m_hWnd); }
void CWnd::Invalidate(BOOL bErase) { InvalidateRect(m_hWnd, nullptr, bErase); }

void CWnd::GetClientRect(RECT* lpRect) const {
  WINRECT client;
  // A failed query gives an all-zero rectangle instead of undefined values.
  if (!::GetClientRect(m_hWnd, &client)) client = {};
  *lpRect = {client.left, client.top, client.right, client.bottom};
}

void CWnd::MoveWindow(int32_t x, int32_t y, int32_t width, int32_t height, BOOL bRepaint) {
  ::MoveWindow(m_hWnd, x, y, width, height, bRepaint);
}

UINT_PTR CWnd::SetTimer(UINT_PTR nIDEvent, UINT nElapse, void* lpfnTimer) {
  return ::SetTimer(m_hWnd, nIDEvent, nElapse, lpfnTimer);
}
BOOL CWnd::KillTimer(UINT_PTR nIDEvent) { return ::KillTimer(m_hWnd, nIDEvent); }
// Null when no window had the focus before, or when that window has no object in the map.
CWnd* CWnd::SetFocus() { return FromHandle(::SetFocus(m_hWnd)); }
LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  return SendMessageW(m_hWnd, message, wParam, lParam);
}
BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  return PostMessageW(m_hWnd, message, wParam, lParam);
}

/*
 * Runs a menu in a nested loop: Track creates the window, takes focus and capture, and waits in
 * RunModalLoop until Close stores a command and sets m_ended. Keys come through
 * PreTranslateMessage and mouse input through the message map; both move m_highlight, which
 * OnPaint lights, or call Close. Command 0 means nothing was chosen, so an item carrying 0 looks
 * like a dismissal.
 */
#include "platform/fw/popup_menu.h"

#include <algorithm>
#include <array>
#include <utility>

#include "platform/fw/modal_loop.h"
#include "platform/fw/paint_dc.h"
#include "platform/fw/ui_style.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window.h"

namespace {
constexpr int32_t MenuWidth = 300;
constexpr int32_t TextInset = 16;
}  // namespace

const MessageMap* CPopupMenu::GetMessageMap() const {
  static constexpr std::array entries{
      OnMessage<&CPopupMenu::OnPaint>(WM_PAINT),
      OnMessage<&CPopupMenu::OnLButtonUp>(WM_LBUTTONUP),
      OnMessage<&CPopupMenu::OnMouseMove>(WM_MOUSEMOVE),
      OnMessage<&CPopupMenu::OnCancelMode>(WM_CANCELMODE),
  };
  static const MessageMap map{CWnd::GetMessageMap(), entries};
  return &map;
}

int32_t CPopupMenu::ItemHeight() const { return ui_style::BarHeight; }

UINT CPopupMenu::Track(int32_t right, int32_t bottom, KeyPresses closeKeys) {
  // Past this point the list is not empty, which the modulo in PreTranslateMessage and the size()
  // - 1 in the mouse handlers rely on.
  if (m_items.empty()) return 0;
  m_closeKeys = std::move(closeKeys);
  m_chosen = 0;
  m_ended = false;
  m_highlight = 0;
  const int32_t height = ItemHeight() * static_cast<int32_t>(m_items.size());
  const HWND previousFocus = GetFocus();
  // A left or top edge that would be negative becomes 0: with right at 200 the menu spans 0 to
  // 300.
  if (!CreateEx(nullptr, std::max(right - MenuWidth, 0), std::max(bottom - height, 0), MenuWidth, height)) return 0;
  ShowWindow(SW_SHOW);
  SetFocus();
  SetCapture(m_hWnd);
  RunModalLoop(*this, m_ended);
  ReleaseCapture();
  // The window that had the focus may have been destroyed while the loop ran.
  if (previousFocus != nullptr && IsWindow(previousFocus)) ::SetFocus(previousFocus);
  DestroyWindow();
  return m_chosen;
}

void CPopupMenu::Close(UINT command) {
  m_chosen = command;
  m_ended = true;
}

BOOL CPopupMenu::PreTranslateMessage(MSG* pMsg) {
  if (pMsg->message == WM_CLOSE && pMsg->hwnd == m_hWnd) {
    Close(0);
    return TRUE;
  }
  if (pMsg->message != WM_KEYDOWN || pMsg->hwnd != m_hWnd) return FALSE;
  const size_t count = m_items.size();
  // Tested before m_closeKeys, so a close key that is also an arrow or Enter keeps its menu
  // meaning.
  if (pMsg->wParam == VK_UP) {
    // Adding count first keeps the unsigned index from going below zero: with 3 items, 0 becomes
    // (0 + 3 - 1) % 3 = 2.
    m_highlight = (m_highlight + count - 1) % count;
  } else if (pMsg->wParam == VK_DOWN) {
    m_highlight = (m_highlight + 1) % count;
  } else if (pMsg->wParam == VK_RETURN) {
    Close(m_items[m_highlight].command);
  } else if (pMsg->wParam == VK_ESCAPE || m_closeKeys.Match(*pMsg)) {
    Close(0);
  }
  Invalidate(FALSE);
  return TRUE;
}

// The screen changed size under the menu: it stood over a soft key that is now elsewhere.
void CPopupMenu::OnCancelMode() { Close(0); }

void CPopupMenu::OnMouseMove(UINT, int x, int y) {
  RECT client;
  GetClientRect(&client);
  if (x < 0 || y < 0 || x >= client.right || y >= client.bottom) return;
  m_highlight = std::min(static_cast<size_t>(y / ItemHeight()), m_items.size() - 1);
  Invalidate(FALSE);
}

void CPopupMenu::OnLButtonUp(UINT, int x, int y) {
  RECT client;
  GetClientRect(&client);
  // The capture set by Track brings releases outside the menu here, with coordinates beyond the
  // client area.
  if (x < 0 || y < 0 || x >= client.right || y >= client.bottom) {
    Close(0);
    return;
  }
  Close(m_items[std::min(static_cast<size_t>(y / ItemHeight()), m_items.size() - 1)].command);
}

void CPopupMenu::OnPaint() {
  CPaintDC dc(this);
  RECT client;
  GetClientRect(&client);
  for (size_t i = 0; i < m_items.size(); ++i) {
    const int32_t top = dc.OriginY() + static_cast<int32_t>(i) * ItemHeight();
    const bool lit = i == m_highlight;
    dc.FillSolidRect(dc.OriginX(), top, client.right, ItemHeight(),
                     lit ? ui_style::HighlightColour : ui_style::WindowColour);
    ui_style::DrawLabel(dc, m_items[i].text.c_str(),
                        {dc.OriginX() + TextInset, top, dc.OriginX() + client.right - TextInset, top + ItemHeight()},
                        lit ? ui_style::HighlightTextColour : ui_style::TextColour, false);
  }
  ui_style::DrawFrame(dc, {dc.OriginX(), dc.OriginY(), dc.OriginX() + client.right, dc.OriginY() + client.bottom},
                      ui_style::FrameColour);
}

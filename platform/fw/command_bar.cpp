/*
 * Draws a row of equally wide soft keys and turns a tap or a matching key press into a command for
 * the parent frame. Mouse release and key press both end in PressSoftKey, which posts the key's
 * own command or the one picked from its popup. A press in progress lives in m_pressed from button
 * down to button up, and painting reads it.
 */
#include "platform/fw/command_bar.h"

#include <array>
#include <utility>

#include "platform/fw/paint_dc.h"
#include "platform/fw/popup_menu.h"
#include "platform/fw/ui_style.h"

const MessageMap* CCommandBar::GetMessageMap() const {
  static constexpr std::array entries{
      OnMessage<&CCommandBar::OnPaint>(WM_PAINT),
      OnMessage<&CCommandBar::OnLButtonDown>(WM_LBUTTONDOWN),
      OnMessage<&CCommandBar::OnLButtonUp>(WM_LBUTTONUP),
  };
  static const MessageMap map{CWnd::GetMessageMap(), entries};
  return &map;
}

BOOL CCommandBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID) { return CreateBar(pParentWnd, dwStyle, nID); }

BOOL CCommandBar::InsertMenuBar(UINT nMenuID, WORD) {
  std::vector<SoftKey> keys = AfxGetResourceSource().LoadMenuBar(nMenuID);
  if (keys.empty()) return FALSE;
  m_keys = std::move(keys);
  Invalidate(FALSE);
  return TRUE;
}

BOOL CCommandBar::AddAdornments(DWORD dwFlags) { return dwFlags == 0 ? TRUE : FALSE; }

int32_t CCommandBar::BarHeight() const { return ui_style::BarHeight; }

BOOL CCommandBar::PreTranslateKey(const MSG& msg) {
  for (size_t i = 0; i < m_keys.size() && i < m_presses.size(); ++i) {
    if (m_presses[i].Match(msg)) {
      PressSoftKey(i);
      return TRUE;
    }
  }
  return FALSE;
}

void CCommandBar::PressSoftKey(size_t index) {
  if (index >= m_keys.size()) return;
  CWnd* frame = GetParent();
  if (frame == nullptr) return;
  const SoftKey& key = m_keys[index];
  UINT command = key.command;
  if (!key.popup.empty()) {
    RECT client;
    GetClientRect(&client);
    int32_t right = client.right;
    int32_t top = 0;
    ClientToScreen(m_hWnd, &right, &top);
    CPopupMenu menu(key.popup);
    frame->SendMessage(WM_INITMENUPOPUP, 0, static_cast<LPARAM>(index));
    command = menu.Track(right, top, index < m_presses.size() ? m_presses[index] : KeyPresses{});
    if (command == 0) return;
  }
  // Posted rather than sent, so the command runs after the mouse or key handler has returned.
  frame->PostMessage(WM_COMMAND, command);
}

std::optional<size_t> CCommandBar::KeyAt(int32_t x, int32_t) const {
  if (m_keys.empty()) return std::nullopt;
  RECT client;
  GetClientRect(&client);
  const int32_t width = std::max(client.right, 1);
  // The clamp covers x at or past the right edge: with two keys in 240 pixels, 119 gives 0, 120
  // gives 1, and 240 gives 2, cut to 1.
  return std::min(static_cast<size_t>(x) * m_keys.size() / static_cast<size_t>(width), m_keys.size() - 1);
}

void CCommandBar::OnLButtonDown(UINT, int x, int y) {
  m_pressed = KeyAt(x, y);
  SetCapture(m_hWnd);
  Invalidate(FALSE);
}

void CCommandBar::OnLButtonUp(UINT, int x, int y) {
  const std::optional<size_t> pressed = std::exchange(m_pressed, std::nullopt);
  ReleaseCapture();
  Invalidate(FALSE);
  RECT client;
  GetClientRect(&client);
  // x is checked before KeyAt, which casts it to size_t, where a negative x would turn huge.
  if (pressed && y >= 0 && y < client.bottom && x >= 0 && KeyAt(x, y) == pressed) PressSoftKey(*pressed);
}

void CCommandBar::OnPaint() {
  CPaintDC dc(this);
  RECT client;
  GetClientRect(&client);
  dc.FillSolidRect(dc.OriginX(), dc.OriginY(), client.right, client.bottom, ui_style::BarColour);
  const auto count = static_cast<int32_t>(m_keys.size());
  for (int32_t i = 0; i < count; ++i) {
    // A key's right edge and the next one's left edge come from the same formula, so rounding
    // leaves no gap: 241 pixels and two keys give 0 to 120 and 120 to 241.
    const RECT key{dc.OriginX() + client.right * i / count, dc.OriginY(), dc.OriginX() + client.right * (i + 1) / count,
                   dc.OriginY() + client.bottom};
    if (m_pressed == static_cast<size_t>(i)) {
      dc.FillSolidRect(key.left, key.top, key.right - key.left, key.bottom - key.top, ui_style::BarPressedColour);
    }
    ui_style::DrawLabel(dc, m_keys[static_cast<size_t>(i)].text.c_str(), key, ui_style::BarTextColour, true);
  }
}

#pragma once

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "platform/fw/control_bar.h"
#include "platform/fw/key_presses.h"
#include "platform/fw/resources.h"
#include "platform/win/virtual_keys.h"

// The soft-key bar at the bottom of the frame, built from a menu-bar resource: one key on the
// left, one on the right. A key sends its command to the frame, or opens its popup menu above
// it, telling the frame first with WM_INITMENUPOPUP. Keys are pressed by mouse or touch, and by F1
// (left) and F2 (right) as on the phone, or by the keys and buttons the program gives them.
class CCommandBar : public CControlBar {
 public:
  BOOL Create(CWnd* pParentWnd, DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_TOP, UINT nID = 0xE800);
  // FALSE when there is no such menu bar.
  BOOL InsertMenuBar(UINT nMenuID, WORD nButton = 0xFFFF);
  // The bar has no adornments on this platform; any request for none succeeds.
  BOOL AddAdornments(DWORD dwFlags = 0);

  int32_t BarHeight() const override;
  BOOL PreTranslateKey(const MSG& msg) override;
  const MessageMap* GetMessageMap() const override;

  // Presses soft key index (0 left, 1 right) as a tap would.
  void PressSoftKey(size_t index);
  // What presses each soft key, left to right, from now on; the same closes the popup it opens.
  void SetSoftKeyPresses(std::vector<KeyPresses> presses) { m_presses = std::move(presses); }

 private:
  void OnPaint();
  void OnLButtonDown(UINT nFlags, int x, int y);
  void OnLButtonUp(UINT nFlags, int x, int y);
  std::optional<size_t> KeyAt(int32_t x, int32_t y) const;

  std::vector<SoftKey> m_keys;
  std::vector<KeyPresses> m_presses{KeyPresses::OfKey(VK_F1), KeyPresses::OfKey(VK_F2)};
  std::optional<size_t> m_pressed;
};

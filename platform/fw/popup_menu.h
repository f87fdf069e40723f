#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/fw/key_presses.h"
#include "platform/fw/resources.h"
#include "platform/fw/wnd.h"

// A popup menu shown above a soft key, tracked in a modal loop: the arrow keys move the
// highlight, Enter chooses, Escape (or the soft key that opened it) closes it; a tap on an item
// chooses it and a tap elsewhere closes the menu. A change of the screen's size closes it too.
class CPopupMenu : public CWnd {
 public:
  explicit CPopupMenu(std::vector<MenuItem> items) : m_items(std::move(items)) {}

  // Shows the menu with its bottom-right corner at (right, bottom) of the screen and returns the
  // chosen item's command, or 0 when the menu was closed without a choice. closeKeys also close it.
  UINT Track(int32_t right, int32_t bottom, KeyPresses closeKeys);

  BOOL PreTranslateMessage(MSG* pMsg) override;
  const MessageMap* GetMessageMap() const override;

 private:
  void OnPaint();
  void OnLButtonUp(UINT nFlags, int x, int y);
  void OnMouseMove(UINT nFlags, int x, int y);
  void OnCancelMode();
  void Close(UINT command);
  int32_t ItemHeight() const;

  std::vector<MenuItem> m_items;
  size_t m_highlight = 0;
  KeyPresses m_closeKeys;
  UINT m_chosen = 0;
  bool m_ended = false;
};

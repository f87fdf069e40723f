/*
 * Holds one copy of the panel's pixels together with the key it was drawn for, and hands it back
 * only while that key compares equal.
 */
#include "render/panel_memo.h"

void PanelMemo::Create(int32_t width, int32_t height) {
  m_kept = false;
  m_surface.Create(width, height, 1, 16, nullptr);
}

bool PanelMemo::CopyTo(CDC& to, const RECT& area, const Key& key) const {
  if (!m_kept || !(key == m_key)) return false;
  to.BitBlt(area.left, area.top, area.right - area.left, area.bottom - area.top, &m_surface.m_dc, 0, 0, SRCCOPY);
  return true;
}

void PanelMemo::Keep(const CDC& from, const RECT& area, const Key& key) {
  const BITMAP& size = m_surface.Description();
  // CopyTo takes its extent from the area alone, so only an exact fit may be kept.
  m_kept = size.bmWidth == area.right - area.left && size.bmHeight == area.bottom - area.top;
  if (!m_kept) return;  // an empty surface, or one made for another layout: nothing to keep
  m_surface.m_dc.BitBlt(0, 0, size.bmWidth, size.bmHeight, &from, area.left, area.top, SRCCOPY);
  m_key = key;
}

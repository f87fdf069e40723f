#pragma once

#include <cstdint>

#include "platform/fw/wnd.h"

inline constexpr DWORD CBRS_SIZE_FIXED = 0x0002;
inline constexpr DWORD CBRS_TOP = 0x2000;
inline constexpr DWORD WS_CHILD = 0x40000000;
inline constexpr DWORD WS_VISIBLE = 0x10000000;

// A bar along an edge of its frame, with a height of its own; the frame lays the view out in
// what the bars leave free.
class CControlBar : public CWnd {
 public:
  ~CControlBar() override;

  // The bar's height in pixels at the bottom of the frame.
  virtual int32_t BarHeight() const = 0;
  // A key for the bar before the frame's accelerators see it; TRUE when the bar took it.
  virtual BOOL PreTranslateKey(const MSG& msg) = 0;

  DWORD GetBarStyle() const { return m_dwStyle; }
  void SetBarStyle(DWORD dwStyle) { m_dwStyle = dwStyle; }

 protected:
  // Makes the bar a child of the frame and has the frame lay itself out around it.
  BOOL CreateBar(CWnd* pParentWnd, DWORD dwStyle, UINT nID);

 private:
  DWORD m_dwStyle = 0;
  UINT m_nID = 0;
};

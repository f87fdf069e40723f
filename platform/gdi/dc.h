#pragma once

#include <cstdint>

#include "platform/gdi/bitmap.h"
#include "platform/gdi/font.h"
#include "platform/gdi/gdi_types.h"
#include "platform/gdi/pen.h"

// A memory device context: the bitmap, pen and font selected into it, a current position, and the
// text colours and background mode. Everything drawn through it lands in the selected bitmap;
// without one, drawing does nothing. It does not own what is selected: a bitmap or font must be
// selected out (or the context deleted) before it is destroyed. A pen's colour is taken when the
// pen is selected, so a pen may go while it is still selected.
class CDC {
 public:
  CDC() = default;
  CDC(const CDC&) = delete;
  CDC& operator=(const CDC&) = delete;

  // Makes an empty memory context: no bitmap, the black pen, no font, opaque black text on white.
  // Any reference context is accepted and plays no part.
  bool CreateCompatibleDC(const CDC* pDC);
  // Forgets everything that was selected.
  bool DeleteDC();

  // Each returns what was selected before (null for the defaults) and null, changing nothing,
  // on a deleted context. Selecting null brings back the default; an empty pen or bitmap is refused.
  CBitmap* SelectObject(CBitmap* pBitmap);
  CPen* SelectObject(CPen* pPen);
  CFont* SelectObject(CFont* pFont);

  bool BitBlt(int32_t x, int32_t y, int32_t width, int32_t height, const CDC* pSrcDC, int32_t xSrc, int32_t ySrc,
              uint32_t rop);
  bool StretchBlt(int32_t x, int32_t y, int32_t width, int32_t height, const CDC* pSrcDC, int32_t xSrc, int32_t ySrc,
                  int32_t srcWidth, int32_t srcHeight, uint32_t rop);

  // Fills the rectangle (right and bottom edges excluded) with the colour, as the bitmap stores it.
  void FillSolidRect(int32_t x, int32_t y, int32_t width, int32_t height, COLORREF colour);

  POINT MoveTo(int32_t x, int32_t y);
  bool LineTo(int32_t x, int32_t y);  // the end point becomes the current position, undrawn

  int SetBkMode(int mode);
  COLORREF SetTextColor(COLORREF colour);
  COLORREF SetBkColor(COLORREF colour);
  // One line of text (count -1: up to the terminating NUL) at the rectangle's top, DT_LEFT or
  // DT_CENTER; returns its height, 0 when nothing could be drawn.
  int32_t DrawText(const wchar_t* text, int count, const RECT* rect, unsigned format);

  // Copies up to count entries of the selected bitmap's colour table from start; returns how many.
  unsigned GetDIBColorTable(unsigned start, unsigned count, RGBQUAD* colours) const;

 private:
  // Everything a context remembers, so that creating and deleting it starts again from defaults.
  struct State {
    bool created = false;
    CBitmap* pBitmap = nullptr;
    CPen* pPen = nullptr;
    COLORREF penColour = RGB(0, 0, 0);
    CFont* pFont = nullptr;
    POINT position{};
    int bkMode = OPAQUE;
    COLORREF textColour = RGB(0, 0, 0);
    COLORREF bkColour = RGB(255, 255, 255);
  };

  DibSection* Target() const { return m_state.pBitmap != nullptr ? m_state.pBitmap->GetSafeHandle() : nullptr; }

  State m_state;
};

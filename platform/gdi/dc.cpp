/*
 * Keeps the settings of a memory context in one State value and turns drawing calls into work on
 * the pixels of the selected bitmap. Drawing calls fetch the DibSection through Target(), give up
 * when it is null, and otherwise hand over to Blit, FillRect, DrawLine or DrawTextLine. The
 * setters swap a new value in and return the old one, so a caller can restore it afterwards.
 */
#include "platform/gdi/dc.h"

#include <algorithm>
#include <cwchar>
#include <string_view>
#include <utility>

#include "platform/gdi/blit.h"
#include "platform/gdi/line.h"
#include "platform/gdi/text.h"

bool CDC::CreateCompatibleDC(const CDC*) {
  m_state = State{.created = true};
  return true;
}

bool CDC::DeleteDC() { return std::exchange(m_state, State{}).created; }

CBitmap* CDC::SelectObject(CBitmap* pBitmap) {
  // Null comes back both for a refusal and when nothing was selected before, so the result alone
  // does not tell them apart.
  if (!m_state.created || (pBitmap != nullptr && pBitmap->GetSafeHandle() == nullptr)) return nullptr;
  return std::exchange(m_state.pBitmap, pBitmap);
}

CPen* CDC::SelectObject(CPen* pPen) {
  if (!m_state.created || (pPen != nullptr && !pPen->IsCreated())) return nullptr;
  m_state.penColour = pPen != nullptr ? pPen->Colour() : RGB(0, 0, 0);
  return std::exchange(m_state.pPen, pPen);
}

CFont* CDC::SelectObject(CFont* pFont) {
  if (!m_state.created) return nullptr;
  return std::exchange(m_state.pFont, pFont);
}

bool CDC::BitBlt(int32_t x, int32_t y, int32_t width, int32_t height, const CDC* pSrcDC, int32_t xSrc, int32_t ySrc,
                 uint32_t rop) {
  return StretchBlt(x, y, width, height, pSrcDC, xSrc, ySrc, width, height, rop);
}

bool CDC::StretchBlt(int32_t x, int32_t y, int32_t width, int32_t height, const CDC* pSrcDC, int32_t xSrc, int32_t ySrc,
                     int32_t srcWidth, int32_t srcHeight, uint32_t rop) {
  DibSection* destination = Target();
  const DibSection* source = pSrcDC != nullptr ? pSrcDC->Target() : nullptr;
  if (destination == nullptr || source == nullptr) return false;
  return Blit(*destination, {x, y, width, height}, *source, {xSrc, ySrc, srcWidth, srcHeight}, rop);
}

void CDC::FillSolidRect(int32_t x, int32_t y, int32_t width, int32_t height, COLORREF colour) {
  DibSection* target = Target();
  if (target == nullptr) return;
  // The sums are made in 64 bits and clamped: x 2000000000 with width 2000000000 gives 4000000000,
  // which becomes 2147483647 instead of wrapping negative. A negative width puts the right edge no
  // further than the left, so nothing is filled.
  const auto edge = [](int64_t value) {
    return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
  };
  target->FillRect(RECT{x, y, edge(int64_t{x} + width), edge(int64_t{y} + height)}, target->ValueOf(colour));
}

POINT CDC::MoveTo(int32_t x, int32_t y) { return std::exchange(m_state.position, POINT{x, y}); }

bool CDC::LineTo(int32_t x, int32_t y) {
  // The position moves before the target is checked, so it advances even when the call returns
  // false.
  const POINT from = std::exchange(m_state.position, POINT{x, y});
  DibSection* target = Target();
  if (target == nullptr) return false;
  DrawLine(*target, from, m_state.position, target->ValueOf(m_state.penColour));
  return true;
}

int CDC::SetBkMode(int mode) { return std::exchange(m_state.bkMode, mode); }
COLORREF CDC::SetTextColor(COLORREF colour) { return std::exchange(m_state.textColour, colour); }
COLORREF CDC::SetBkColor(COLORREF colour) { return std::exchange(m_state.bkColour, colour); }

int32_t CDC::DrawText(const wchar_t* text, int count, const RECT* rect, unsigned format) {
  DibSection* target = Target();
  if (target == nullptr || m_state.pFont == nullptr || text == nullptr || rect == nullptr) return 0;
  const std::wstring_view line =
      count < 0 ? std::wstring_view(text) : std::wstring_view(text, static_cast<std::size_t>(count));
  return DrawTextLine(*target, *m_state.pFont, line, *rect,
                      TextStyle{m_state.textColour, m_state.bkMode, m_state.bkColour, format});
}

unsigned CDC::GetDIBColorTable(unsigned start, unsigned count, RGBQUAD* colours) const {
  const DibSection* target = Target();
  if (target == nullptr || colours == nullptr) return 0;
  const std::span<const RGBQUAD> table = target->ColorTable();
  // Also covers 16- and 24-bit bitmaps, whose table is empty. Past this check the subtraction
  // below cannot wrap: with 16 entries, start 10 and count 20, min(20, 6) copies 6.
  if (start >= table.size()) return 0;
  const auto copied = static_cast<unsigned>(std::min<std::size_t>(count, table.size() - start));
  std::copy_n(table.begin() + start, copied, colours);
  return copied;
}

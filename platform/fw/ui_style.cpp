/*
 * Draws text and outlines for the framework's own controls, with one shared font that is made on
 * first use. The paragraph routine falls back on the label routine when wrapping gives at most one
 * line.
 */
#include "platform/fw/ui_style.h"

#include <algorithm>
#include <cwchar>

#include "platform/gdi/word_wrap.h"

namespace ui_style {

CFont& Font() {
  // Never deleted, so the reference stays valid even while static objects are destroyed at exit.
  static CFont& font = []() -> CFont& {
    auto* created = new CFont;
    LOGFONT logFont;
    logFont.lfHeight = -21;  // 8 points at 192 dots per inch
    logFont.lfWeight = 400;
    std::wcsncpy(logFont.lfFaceName, L"DejaVu Sans", 31);
    created->CreateFontIndirect(&logFont);
    return *created;
  }();
  return font;
}

void DrawLabel(CDC& dc, const wchar_t* text, const RECT& rect, COLORREF colour, bool centred) {
  const int32_t height = Font().IsCreated() ? Font().Height() : 0;
  RECT line = rect;
  line.top = rect.top + (rect.bottom - rect.top - height) / 2;
  line.bottom = line.top + height;
  CFont* previous = dc.SelectObject(&Font());
  dc.SetBkMode(TRANSPARENT);
  dc.SetTextColor(colour);
  dc.DrawText(text, -1, &line, centred ? DT_CENTER : DT_LEFT);
  // Only the font is put back; the text colour and background mode stay changed for the caller.
  dc.SelectObject(previous);
}

void DrawParagraph(CDC& dc, const wchar_t* text, const RECT& rect, COLORREF colour) {
  std::vector<std::wstring> lines = WrapWords(Font(), text, rect.right - rect.left);
  if (lines.size() <= 1) {
    DrawLabel(dc, text, rect, colour, false);
    return;
  }
  const int32_t height = Font().Height();
  // A height of 50 with 20-pixel lines allows 2; a rectangle lower than one line still gets 1.
  CutLines(Font(), lines, rect.right - rect.left, static_cast<size_t>(std::max((rect.bottom - rect.top) / height, 1)));
  CFont* previous = dc.SelectObject(&Font());
  dc.SetBkMode(TRANSPARENT);
  dc.SetTextColor(colour);
  for (size_t i = 0; i < lines.size(); ++i) {
    RECT line{rect.left, rect.top + static_cast<int32_t>(i) * height, rect.right, 0};
    line.bottom = std::min(line.top + height, rect.bottom);
    dc.DrawText(lines[i].c_str(), -1, &line, DT_LEFT);
  }
  dc.SelectObject(previous);
}

// The bars lie inside the rectangle, as right and bottom are exclusive: with right 10 and
// thickness 1, the last column is 9.
void DrawFrame(CDC& dc, const RECT& rect, COLORREF colour, int32_t thickness) {
  const int32_t width = rect.right - rect.left;
  const int32_t height = rect.bottom - rect.top;
  dc.FillSolidRect(rect.left, rect.top, width, thickness, colour);
  dc.FillSolidRect(rect.left, rect.bottom - thickness, width, thickness, colour);
  dc.FillSolidRect(rect.left, rect.top, thickness, height, colour);
  dc.FillSolidRect(rect.right - thickness, rect.top, thickness, height, colour);
}

}  // namespace ui_style

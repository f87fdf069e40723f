#include "platform/fw/dialog_layout.h"

#include <algorithm>

#include "platform/gdi/word_wrap.h"

DialogBaseUnits DialogBaseUnits::Of(const CFont& font) {
  if (!font.IsCreated()) return {};
  // The average width of the 52 letters, as the dialog manager measures it.
  int32_t total = 0;
  for (wchar_t c = L'A'; c <= L'Z'; ++c)
    total += font.GlyphOf(c).advance + font.GlyphOf(static_cast<wchar_t>(c + 32)).advance;
  return {(total + 26) / 52, font.Height()};
}

std::vector<RECT> LayOutItems(const DialogTemplate& dialog, const DialogBaseUnits& units, int32_t top) {
  std::vector<RECT> rects;
  rects.reserve(dialog.items.size());
  for (const DialogItemTemplate& item : dialog.items) {
    const int32_t left = units.ToPixelsX(item.x);
    const int32_t y = top + units.ToPixelsY(item.y);
    rects.push_back({left, y, left + units.ToPixelsX(item.cx), y + units.ToPixelsY(item.cy)});
  }
  return rects;
}

void FitStaticTexts(const DialogTemplate& dialog, const CFont& font, int32_t clientWidth, std::vector<RECT>& rects) {
  for (size_t i = 0; i < dialog.items.size() && i < rects.size(); ++i) {
    if (dialog.items[i].kind != DialogItemTemplate::Kind::Static) continue;
    RECT& text = rects[i];
    const int32_t oldBottom = text.bottom;
    // The same margin on the right as on the left, so that a narrow window never cuts the text.
    text.right = std::max(text.left + 1, clientWidth - text.left);
    const auto lines = static_cast<int32_t>(WrapWords(font, dialog.items[i].text, text.right - text.left).size());
    text.bottom = std::max(oldBottom, text.top + lines * font.Height());
    // What lies below the static moves down as far as it grew, keeping the template's gap.
    const int32_t grown = text.bottom - oldBottom;
    for (size_t j = 0; j < rects.size(); ++j) {
      if (j != i && rects[j].top >= oldBottom) {
        rects[j].top += grown;
        rects[j].bottom += grown;
      }
    }
  }
}

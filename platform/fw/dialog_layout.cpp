#include "platform/fw/dialog_layout.h"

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

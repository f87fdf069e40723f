#pragma once

#include <cstdint>

#include "platform/gdi/dc.h"
#include "platform/gdi/font.h"

// The look of what the framework draws itself (soft-key bar, popup menu, dialogs), after the
// phone's: a 480-pixel-wide screen at 192 dots per inch, dark bars with white text, white
// dialogs with a blue title.
namespace ui_style {

inline constexpr int32_t BarHeight = 52;
inline constexpr COLORREF BarColour = RGB(24, 32, 48);
inline constexpr COLORREF BarPressedColour = RGB(64, 96, 160);
inline constexpr COLORREF BarTextColour = RGB(255, 255, 255);
inline constexpr COLORREF TitleColour = RGB(0, 51, 153);
inline constexpr COLORREF WindowColour = RGB(255, 255, 255);
inline constexpr COLORREF TextColour = RGB(0, 0, 0);
inline constexpr COLORREF ButtonColour = RGB(224, 224, 224);
inline constexpr COLORREF FrameColour = RGB(0, 0, 0);
inline constexpr COLORREF HighlightColour = RGB(0, 51, 153);
inline constexpr COLORREF HighlightTextColour = RGB(255, 255, 255);

// The one font of menus, bars and dialogs: an 8-point face at 192 dots per inch.
CFont& Font();

// One line of text in colour, centred (or from the left edge when centred is false) and placed
// in the middle of the rectangle's height.
void DrawLabel(CDC& dc, const wchar_t* text, const RECT& rect, COLORREF colour, bool centred);
// Text from the left edge of the rectangle: on one line in the middle of its height when it fits
// in the width, else wrapped in whole words (WrapWords) into lines from its top, as many whole lines
// as its height holds (CutLines).
void DrawParagraph(CDC& dc, const wchar_t* text, const RECT& rect, COLORREF colour);
// A rectangle's one-pixel outline (thickness pixels thick).
void DrawFrame(CDC& dc, const RECT& rect, COLORREF colour, int32_t thickness = 1);

}  // namespace ui_style

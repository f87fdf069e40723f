#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gdi/font.h"

// The width of a line of text in a created font: the sum of its glyphs' advances.
int64_t TextWidth(const CFont& font, std::wstring_view text);

// The text broken into lines no wider than width, in whole words where a word fits on a line of
// its own: a line ends at a space (which is dropped) or a line feed, and a word wider than width
// alone is broken (after a slash where it has one, as a path between its folders), so that every
// character shows. No lines for no text.
std::vector<std::wstring> WrapWords(const CFont& font, std::wstring_view text, int32_t width);

// Keeps no more than maxLines (at least one) of lines wrapped to width: where lines must go, those
// in the middle go, and the first half kept ends in an ellipsis (U+2026), shortened to fit the
// width with it. A message's end (why, and what to do) stays in view when the path before it is
// too long to show whole.
void CutLines(const CFont& font, std::vector<std::wstring>& lines, int32_t width, size_t maxLines);

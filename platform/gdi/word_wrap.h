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

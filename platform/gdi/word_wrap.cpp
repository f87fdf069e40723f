/*
 * Measures and breaks text by the advances of a font's glyphs. WrapWords splits the text at line
 * feeds and hands each piece to WrapParagraph, which appends to one shared list and asks
 * FittingStart where to break a word too wide for a line. CutLines is a separate step on such a
 * list and needs the same font and width.
 */
#include "platform/gdi/word_wrap.h"

#include <algorithm>

namespace {

// The longest start of word that fits in width, at least one character so that a line never
// stays empty; where that start holds a slash, it ends after the last one, so that a path breaks
// between its folders.
size_t FittingStart(const CFont& font, std::wstring_view word, int32_t width) {
  int64_t used = font.GlyphOf(word[0]).advance;
  size_t length = 1;
  while (length < word.size() && used + font.GlyphOf(word[length]).advance <= width) {
    used += font.GlyphOf(word[length]).advance;
    ++length;
  }
  // With room for seven equal characters, "/usr/share" gives "/usr/" and leaves "share". A slash
  // at index 0 is ignored, or it would stand alone on a line.
  const size_t slash = word.substr(0, length).rfind(L'/');
  return slash != std::wstring_view::npos && slash > 0 ? slash + 1 : length;
}

// Greedy filling of one paragraph (text without line feeds) into lines.
void WrapParagraph(const CFont& font, std::wstring_view paragraph, int32_t width, std::vector<std::wstring>& lines) {
  std::wstring line;
  size_t at = 0;
  while (at < paragraph.size()) {
    const size_t space = paragraph.find(L' ', at);
    std::wstring_view word =
        paragraph.substr(at, space == std::wstring_view::npos ? std::wstring_view::npos : space - at);
    at = space == std::wstring_view::npos ? paragraph.size() : space + 1;
    // Leading, trailing and doubled spaces give empty words; skipping them shrinks each run to one
    // space or none.
    if (word.empty()) continue;
    const std::wstring joined = line.empty() ? std::wstring(word) : line + L' ' + std::wstring(word);
    if (TextWidth(font, joined) <= width) {
      line = joined;
      continue;
    }
    if (!line.empty()) lines.push_back(std::move(line));
    line.clear();
    while (TextWidth(font, word) > width) {
      const size_t length = FittingStart(font, word, width);
      lines.emplace_back(word.substr(0, length));
      word.remove_prefix(length);
    }
    // The rest of a broken word opens the next line, so following words can still join it.
    line = word;
  }
  if (!line.empty()) lines.push_back(std::move(line));
}

}  // namespace

int64_t TextWidth(const CFont& font, std::wstring_view text) {
  int64_t width = 0;
  for (wchar_t character : text) width += font.GlyphOf(character).advance;
  return width;
}

std::vector<std::wstring> WrapWords(const CFont& font, std::wstring_view text, int32_t width) {
  std::vector<std::wstring> lines;
  while (!text.empty()) {
    const size_t feed = text.find(L'\n');
    // An empty paragraph adds nothing, so blank lines vanish from the result.
    WrapParagraph(font, text.substr(0, feed), width, lines);
    text = feed == std::wstring_view::npos ? std::wstring_view() : text.substr(feed + 1);
  }
  return lines;
}

void CutLines(const CFont& font, std::vector<std::wstring>& lines, int32_t width, size_t maxLines) {
  maxLines = std::max<size_t>(maxLines, 1);
  if (lines.size() <= maxLines) return;
  // Nine lines cut to five: head is 2, indices 2 to 5 go, and the last three stay.
  const size_t head = std::max<size_t>(maxLines / 2, 1);
  lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(head),
              lines.end() - static_cast<std::ptrdiff_t>(maxLines - head));
  std::wstring& cut = lines[head - 1];
  constexpr wchar_t Ellipsis = L'\u2026';
  // Trailing spaces go too, so the ellipsis touches the last word; if nothing fits, it stands
  // alone.
  while (!cut.empty() && (TextWidth(font, cut) + font.GlyphOf(Ellipsis).advance > width || cut.back() == L' ')) {
    cut.pop_back();
  }
  cut += Ellipsis;
}

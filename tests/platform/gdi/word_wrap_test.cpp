#include "platform/gdi/word_wrap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cwchar>
#include <memory>

#include "tests/support/test_fonts.h"

namespace {

class WordWrapTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    ASSERT_TRUE(UseTestFonts("game-faces.conf"));
    font = std::make_unique<CFont>();
    LOGFONT description;
    description.lfHeight = -21;
    std::wcsncpy(description.lfFaceName, L"DejaVu Sans", std::size(description.lfFaceName) - 1);
    ASSERT_TRUE(font->CreateFontIndirect(&description));
  }
  static void TearDownTestSuite() { font.reset(); }

  static std::unique_ptr<CFont> font;
};

std::unique_ptr<CFont> WordWrapTest::font;

// Every line fits, no word is split that fits on a line, and the lines joined by spaces give the
// text back: nothing is lost.
TEST_F(WordWrapTest, LinesFitTheWidthInWholeWordsAndKeepEveryWord) {
  const std::wstring text =
      L"Another Dropwheel (process 4242) is using the same saved game but does not answer. Close it first, then "
      L"start Dropwheel again.";
  for (const int32_t width : {456, 300, 776, 3000}) {
    SCOPED_TRACE(width);
    const std::vector<std::wstring> lines = WrapWords(*font, text, width);
    ASSERT_FALSE(lines.empty());
    std::wstring joined;
    for (size_t i = 0; i < lines.size(); ++i) {
      EXPECT_LE(TextWidth(*font, lines[i]), width) << i;
      EXPECT_FALSE(lines[i].empty());
      EXPECT_NE(lines[i].front(), L' ');
      EXPECT_NE(lines[i].back(), L' ');
      // The next line's first word would not have fitted on this one.
      if (i + 1 < lines.size()) {
        const std::wstring next = lines[i + 1].substr(0, lines[i + 1].find(L' '));
        EXPECT_GT(TextWidth(*font, lines[i] + L' ' + next), width) << i;
      }
      joined += (i == 0 ? L"" : L" ") + lines[i];
    }
    EXPECT_EQ(joined, text);
  }
  EXPECT_EQ(WrapWords(*font, text, 3000).size(), 1u) << "a wide box takes the text on one line";
}

// A word wider than the whole line (a long path) is broken, between its folders where it has
// them, so that all of it shows; a line feed always ends a line.
TEST_F(WordWrapTest, AWordWiderThanTheLineIsBrokenAndALineFeedEndsALine) {
  const std::wstring path = L"/home/player/games/dropwheel/saved/Dropwheel.dat";
  const int32_t width = 200;
  ASSERT_GT(TextWidth(*font, path), width);
  const std::vector<std::wstring> lines = WrapWords(*font, L"at " + path + L" now", width);
  std::wstring joined;
  for (const std::wstring& line : lines) {
    EXPECT_LE(TextWidth(*font, line), width) << std::string(line.begin(), line.end());
    joined += line;
  }
  std::erase(joined, L' ');
  EXPECT_EQ(joined, L"at" + path + L"now") << "every character shows, in order";
  for (size_t i = 1; i + 1 < lines.size(); ++i) {
    EXPECT_EQ(lines[i].back(), L'/') << "the path breaks between folders, line " << i;
  }
  EXPECT_EQ(WrapWords(*font, L"one\ntwo", 1000), (std::vector<std::wstring>{L"one", L"two"}));
  EXPECT_TRUE(WrapWords(*font, L"", 100).empty());
  EXPECT_EQ(WrapWords(*font, L"x", 0), std::vector<std::wstring>{L"x"}) << "no width still shows every character";
}

// A text cut to fewer lines keeps its first and its last lines as they were, the first part
// ending in an ellipsis that fits; a text that fits is left whole.
TEST_F(WordWrapTest, ATextCutToFewerLinesKeepsItsStartAndEndAroundAnEllipsis) {
  const std::wstring text =
      L"cannot save the game to '/home/player/.local/share/dropwheel/Dropwheel.dat': No space left on device. "
      L"Retry, or Cancel to close without saving.";
  const int32_t width = 200;
  const std::vector<std::wstring> whole = WrapWords(*font, text, width);
  ASSERT_GT(whole.size(), 5u);
  // How many lines are kept, of which the first part.
  for (const auto& [keep, head] : {std::pair{5, 2}, std::pair{2, 1}, std::pair{1, 1}, std::pair{0, 1}}) {
    SCOPED_TRACE(keep);
    std::vector<std::wstring> lines = whole;
    CutLines(*font, lines, width, static_cast<size_t>(keep));
    ASSERT_EQ(lines.size(), static_cast<size_t>(std::max(keep, 1)));
    const std::wstring& cut = lines[static_cast<size_t>(head) - 1];
    EXPECT_EQ(cut.back(), L'\u2026');
    EXPECT_LE(TextWidth(*font, cut), width);
    EXPECT_EQ(cut.substr(0, cut.size() - 1), whole[static_cast<size_t>(head) - 1].substr(0, cut.size() - 1));
    for (size_t i = 0; i + 1 < static_cast<size_t>(head); ++i) EXPECT_EQ(lines[i], whole[i]);
    for (size_t i = static_cast<size_t>(head); i < lines.size(); ++i) {
      EXPECT_EQ(lines[i], whole[whole.size() - lines.size() + i]) << "the end stays";
    }
  }
  std::vector<std::wstring> fits = whole;
  CutLines(*font, fits, width, whole.size());
  EXPECT_EQ(fits, whole);
}

}  // namespace

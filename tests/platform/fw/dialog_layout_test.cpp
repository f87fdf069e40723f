/*
 * Tests how dialog templates become pixel rectangles. LayOutItems scales the items by the font's
 * base units and moves them down by a given top; FitStaticTexts then changes those rectangles in
 * place, widening left-aligned text to the client and pushing the buttons down as it wraps. The
 * expected line counts come from WrapWords with the same font, so the tests do not depend on exact
 * glyph widths.
 */
#include "platform/fw/dialog_layout.h"

#include <gtest/gtest.h>

#include "platform/gdi/word_wrap.h"
#include "tests/support/test_fonts.h"

namespace {

TEST(DialogLayoutTest, DialogUnitsScaleByTheFontsAverageWidthAndHeight) {
  const DialogBaseUnits units{12, 24};  // 3 pixels a horizontal unit, 3 a vertical one
  DialogTemplate dialog{137,
                        49,
                        L"New Game",
                        L"MS Shell Dlg",
                        8,
                        false,
                        {{DialogItemTemplate::Kind::PushButton, 1, 14, 28, 50, 14, L"YES", 0, true, false},
                         {DialogItemTemplate::Kind::PushButton, 2, 69, 28, 50, 14, L"NO", 0, true, true}}};
  // The last argument is added to the vertical positions only. The first button has left 14 * 3 =
  // 42, top 40 + 28 * 3 = 124 and width 50 * 3 = 150; the second has left 69 * 3 = 207.
  const std::vector<RECT> rects = LayOutItems(dialog, units, 40);
  ASSERT_EQ(rects.size(), 2u);
  EXPECT_EQ(rects[0].left, 42);
  EXPECT_EQ(rects[0].top, 40 + 84);
  EXPECT_EQ(rects[0].right, 42 + 150);
  EXPECT_EQ(rects[0].bottom, 40 + 84 + 42);
  EXPECT_EQ(rects[1].left, 207);
}

TEST(DialogLayoutTest, UnitsRoundToTheNearestPixel) {
  // A horizontal unit is a quarter of the width and a vertical one an eighth of the height: 2 * 7
  // / 4 = 3.5 goes up to 4, and 3 * 15 / 8 = 5.625 to 6.
  const DialogBaseUnits units{7, 15};
  EXPECT_EQ(units.ToPixelsX(2), 4);  // 3.5
  EXPECT_EQ(units.ToPixelsX(1), 2);  // 1.75
  EXPECT_EQ(units.ToPixelsY(8), 15);
  EXPECT_EQ(units.ToPixelsY(3), 6);  // 5.625
}

TEST(DialogLayoutTest, BaseUnitsComeFromTheFontThatIsUsed) {
  ASSERT_TRUE(UseTestFonts("game-faces.conf"));
  CFont font;
  LOGFONT logFont;
  logFont.lfHeight = -21;
  ASSERT_TRUE(font.CreateFontIndirect(&logFont));
  const DialogBaseUnits units = DialogBaseUnits::Of(font);
  EXPECT_EQ(units.y, font.Height());
  EXPECT_GT(units.x, 5);
  EXPECT_LT(units.x, units.y);
  // A font that was never created gives 4 and 8, which makes one dialog unit exactly one pixel.
  const DialogBaseUnits none = DialogBaseUnits::Of(CFont());
  EXPECT_EQ(none.x, 4);
  EXPECT_EQ(none.y, 8);
}

// The New Game dialog's question and buttons, in the program's dialog font.
class StaticTextFitTest : public testing::Test {
 protected:
  void SetUp() override {
    // The test fonts must be chosen before the font is created and measured. A failed assertion
    // here keeps the test body from running.
    ASSERT_TRUE(UseTestFonts("game-faces.conf"));
    LOGFONT logFont;
    logFont.lfHeight = -21;
    ASSERT_TRUE(m_font.CreateFontIndirect(&logFont));
    m_units = DialogBaseUnits::Of(m_font);
  }

  std::vector<RECT> LaidOut(int32_t clientWidth) {
    // Laid out afresh on each call, since fitting alters the rectangles and a second fit would
    // otherwise start from the first one's result.
    std::vector<RECT> rects = LayOutItems(m_dialog, m_units, 40);
    FitStaticTexts(m_dialog, m_font, clientWidth, rects);
    return rects;
  }

  CFont m_font;
  DialogBaseUnits m_units;
  DialogTemplate m_dialog{137,
                          49,
                          L"New Game",
                          L"MS Shell Dlg",
                          8,
                          true,
                          {{DialogItemTemplate::Kind::Static, -1, 13, 15, 112, 8, Question, 0, false, false},
                           {DialogItemTemplate::Kind::PushButton, 1, 14, 28, 50, 14, L"YES", 0, true, false},
                           {DialogItemTemplate::Kind::PushButton, 2, 69, 28, 50, 14, L"NO", 0, true, true}}};
  static constexpr const wchar_t* Question = L"Are you sure to start a new game?";
};

TEST_F(StaticTextFitTest, TheTextShowsWholeInsideTheClientAtEveryWidth) {
  // The layout before fitting is the measure for what may change: the text's right and bottom
  // edges and the buttons' vertical place.
  const std::vector<RECT> asTemplated = LayOutItems(m_dialog, m_units, 40);
  for (int32_t width : {240, 320, 390, 480, 800}) {
    const std::vector<RECT> rects = LaidOut(width);
    const RECT& text = rects[0];
    SCOPED_TRACE(width);
    EXPECT_EQ(text.left, asTemplated[0].left);
    EXPECT_EQ(text.top, asTemplated[0].top);
    EXPECT_EQ(text.right, width - text.left) << "as far from the right edge as from the left";
    const auto lines = static_cast<int32_t>(WrapWords(m_font, Question, text.right - text.left).size());
    // The text grows with its lines but never becomes lower than the template's height, so a
    // single short line does not pull the buttons up.
    EXPECT_EQ(text.bottom, std::max(asTemplated[0].bottom, text.top + lines * m_font.Height()));
    // The buttons stay side by side below the text, as far below it as the template has them.
    EXPECT_EQ(rects[1].top - text.bottom, asTemplated[1].top - asTemplated[0].bottom);
    EXPECT_EQ(rects[2].top, rects[1].top);
    EXPECT_EQ(rects[1].bottom - rects[1].top, asTemplated[1].bottom - asTemplated[1].top);
    EXPECT_EQ(rects[1].left, asTemplated[1].left);
  }
  EXPECT_EQ(LaidOut(800)[0].bottom, asTemplated[0].bottom) << "one line where the client is wide";
  EXPECT_GT(LaidOut(240)[1].top, asTemplated[1].top) << "the buttons make room for many lines";
}

TEST_F(StaticTextFitTest, OnlyLeftAlignedStaticsAreFitted) {
  // With the first item no longer a left-aligned static, its right edge must stay where the
  // template puts it, even in a narrow client.
  m_dialog.items[0].kind = DialogItemTemplate::Kind::CentredStatic;
  EXPECT_EQ(LaidOut(240)[0].right, LayOutItems(m_dialog, m_units, 40)[0].right);
}

}  // namespace

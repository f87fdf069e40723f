#include "platform/fw/dialog_layout.h"

#include <gtest/gtest.h>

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
  const std::vector<RECT> rects = LayOutItems(dialog, units, 40);
  ASSERT_EQ(rects.size(), 2u);
  EXPECT_EQ(rects[0].left, 42);
  EXPECT_EQ(rects[0].top, 40 + 84);
  EXPECT_EQ(rects[0].right, 42 + 150);
  EXPECT_EQ(rects[0].bottom, 40 + 84 + 42);
  EXPECT_EQ(rects[1].left, 207);
}

TEST(DialogLayoutTest, UnitsRoundToTheNearestPixel) {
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
  const DialogBaseUnits none = DialogBaseUnits::Of(CFont());
  EXPECT_EQ(none.x, 4);
  EXPECT_EQ(none.y, 8);
}

}  // namespace

#include "platform/fw/message_box.h"

#include <gtest/gtest.h>

#include "platform/fw/ui_style.h"
#include "platform/gdi/word_wrap.h"
#include "tests/support/test_fonts.h"

namespace {

// The box's layout, without showing it.
class LaidOutBox : public CMessageBox {
 public:
  using CMessageBox::CMessageBox;
  using CMessageBox::LayOut;
};

// The texts the program shows in a box, with the longest paths a player is likely to have.
const wchar_t* const Texts[] = {
    L"cannot save the game to '/home/a-player-with-a-long-name/.local/share/dropwheel/Dropwheel.dat': Permission "
    L"denied. Retry, or Cancel to close without saving.",
    L"Another Dropwheel (process 4194303) is using /home/a-player-with-a-long-name/.local/share/dropwheel/"
    L"Dropwheel.dat but does not answer. Close it first, then start Dropwheel again.",
    L"Failed to create empty document.",
};

// At the smallest window, an ordinary screen and a wide one: the text lies inside the box and
// every one of its lines fits the text's width, the buttons lie below the text, side by side,
// centred and inside the box.
TEST(MessageBoxTest, TheTextIsWrappedToTheBoxAndTheButtonsSitBelowItInside) {
  ASSERT_TRUE(UseTestFonts("core-faces.conf"));
  for (const auto& [width, height] : {std::pair{480, 640}, std::pair{800, 600}, std::pair{1920, 1080}}) {
    for (const wchar_t* text : Texts) {
      for (const UINT type : {MB_OK, MB_RETRYCANCEL}) {
        SCOPED_TRACE(testing::Message() << width << "x" << height << " type " << type << " text "
                                        << static_cast<char>(text[0]));
        LaidOutBox box(L"Dropwheel", text, type);
        const std::vector<RECT> rects = box.LayOut({0, 0, width, height});
        const size_t buttons = type == MB_OK ? 1 : 2;
        ASSERT_EQ(rects.size(), buttons + 1);
        const RECT& textRect = rects.back();
        EXPECT_GT(textRect.left, 0);
        EXPECT_LT(textRect.right, width);
        const std::vector<std::wstring> lines = WrapWords(ui_style::Font(), text, textRect.right - textRect.left);
        for (const std::wstring& line : lines)
          EXPECT_LE(TextWidth(ui_style::Font(), line), textRect.right - textRect.left);
        EXPECT_EQ(textRect.bottom - textRect.top, static_cast<int32_t>(lines.size()) * ui_style::Font().Height());
        for (size_t i = 0; i < buttons; ++i) {
          EXPECT_GE(rects[i].top, textRect.bottom);
          EXPECT_LE(rects[i].bottom, height - ui_style::BarHeight) << "the button is above the soft-key bar";
          EXPECT_GE(rects[i].left, 0);
          EXPECT_LE(rects[i].right, width);
          if (i > 0) {
            EXPECT_GT(rects[i].left, rects[i - 1].right);
          }
        }
        EXPECT_LE(std::abs(rects.front().left - (width - rects[buttons - 1].right)), 1) << "the buttons are centred";
      }
    }
  }
}

// A path as long as the system allows is more text than any window holds: the text is cut to the
// lines that fit, and the buttons stay whole above the soft-key bar.
TEST(MessageBoxTest, AVeryLongPathIsCutToTheBoxAndTheButtonsStayInside) {
  ASSERT_TRUE(UseTestFonts("core-faces.conf"));
  std::wstring path;
  while (path.size() < 4000) path += L"/a-folder-with-a-rather-long-name";
  const std::wstring text = L"cannot save the game to '" + path +
                            L"/Dropwheel.dat': No space left on device. Retry, or "
                            L"Cancel to close without saving.";
  for (const auto& [width, height] : {std::pair{480, 640}, std::pair{318, 215}, std::pair{1920, 1080}}) {
    for (const UINT type : {MB_OK, MB_RETRYCANCEL}) {
      SCOPED_TRACE(testing::Message() << width << "x" << height << " type " << type);
      LaidOutBox box(L"Dropwheel", text, type);
      const std::vector<RECT> rects = box.LayOut({0, 0, width, height});
      const size_t buttons = type == MB_OK ? 1 : 2;
      ASSERT_EQ(rects.size(), buttons + 1);
      const RECT& textRect = rects.back();
      const int32_t lineHeight = ui_style::Font().Height();
      EXPECT_GT(textRect.bottom - textRect.top, 0);
      EXPECT_EQ((textRect.bottom - textRect.top) % lineHeight, 0) << "whole lines only";
      for (size_t i = 0; i < buttons; ++i) {
        EXPECT_GE(rects[i].top, textRect.bottom);
        EXPECT_LE(rects[i].bottom, height - ui_style::BarHeight) << "the button is above the soft-key bar";
        EXPECT_GE(rects[i].left, 0);
        EXPECT_LE(rects[i].right, width);
      }
    }
  }
}

}  // namespace

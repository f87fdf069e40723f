#include "platform/sdl/first_window.h"

#include <gtest/gtest.h>

#include <array>

#include "platform/win/scaling.h"

namespace {

// The program's own limits: its picture needs 460 x 520 upright and 376 x 360 lying, above the
// 52-pixel soft-key bar; the phone's screen is 480 x 640.
constexpr ZoomLimits Limits{460, 520, 376, 360, 52};

// Openbox's frame: a 20-pixel title bar, one pixel at the sides and five at the bottom.
Desk Framed(int32_t usableWidth, int32_t usableHeight, int32_t usableY = 0) {
  return Desk{0, usableY, usableWidth, usableHeight, 1, 1, 20, 5};
}

struct ScreenCase {
  const char* name;
  Desk desk;
  int32_t width, height;
};

class FirstWindowTest : public testing::TestWithParam<ScreenCase> {};

TEST_P(FirstWindowTest, FitsTheUsableAreaFramedAndShowsTheWholePicture) {
  const ScreenCase& c = GetParam();
  const WindowPlace size = FirstWindowSize(480, 640, Limits, c.desk);
  EXPECT_EQ(size.width, c.width);
  EXPECT_EQ(size.height, c.height);
  if (c.desk.usableWidth == 0) return;
  EXPECT_LE(size.width + c.desk.frameLeft + c.desk.frameRight, c.desk.usableWidth);
  EXPECT_LE(size.height + c.desk.frameTop + c.desk.frameBottom, c.desk.usableHeight);
}

INSTANTIATE_TEST_SUITE_P(Screens, FirstWindowTest,
                         testing::Values(
                             // Below the phone's size, upright as tall as the screen allows: 480 x 575 leaves the
                             // picture its 520 rows above the bar.
                             ScreenCase{"s800x600", Framed(800, 600), 480, 575},
                             ScreenCase{"s1024x600", Framed(1024, 600), 480, 575},
                             // A 28-pixel panel leaves 547 rows, too few upright: the phone turned, 640 x 480.
                             ScreenCase{"s800x600_with_a_panel", Framed(800, 572, 28), 640, 480},
                             ScreenCase{"s1280x720", Framed(1280, 720), 480, 640},
                             ScreenCase{"s1366x768_with_a_panel", Framed(1366, 736, 32), 480, 640},
                             ScreenCase{"s1920x1080", Framed(1920, 1080), 480, 640},
                             // Three times the phone is 1920 rows: they fit 2160 less the frame; four times do not.
                             ScreenCase{"s3840x2160", Framed(3840, 2160), 1440, 1920},
                             ScreenCase{"portrait_1080x1920", Framed(1080, 1920), 960, 1280},
                             // Too narrow upright: lying, no taller than its width and the bar, so that the client
                             // is a square (which lies).
                             ScreenCase{"narrow_420x700", Framed(420, 700), 418, 470},
                             // Holds the picture in neither way: as much of the phone's size as fits.
                             ScreenCase{"tiny_640x400", Framed(640, 400), 480, 375},
                             ScreenCase{"qvga_320x240", Framed(320, 240), 318, 215},
                             // Before the window manager frames the window: the usable area alone.
                             ScreenCase{"unframed_800x600", Desk{0, 0, 800, 600, 0, 0, 0, 0}, 480, 600},
                             ScreenCase{"unknown_desk", Desk{}, 480, 640}),
                         [](const testing::TestParamInfo<ScreenCase>& param) { return param.param.name; });

TEST(FirstWindowTest, TheDesktopsFirstWindowAndThePagesPictureTakeTheSameZoomForTheSamePixels) {
  const int32_t rooms[][2] = {{1170, 2448}, {1080, 2316}, {750, 1278},  {1536, 1992}, {1920, 1080},
                              {3840, 2160}, {1280, 772},  {2532, 1086}, {960, 1280},  {959, 1280}};
  for (const auto& room : rooms) {
    // The page turns the phone where the room lies; the desktop's window is the phone as it is held.
    const int32_t phoneWidth = room[0] < room[1] ? 480 : 640;
    const WindowPlace window =
        FirstWindowSize(phoneWidth, 1120 - phoneWidth, Limits, Desk{0, 0, room[0], room[1], 0, 0, 0, 0});
    const Scaling page = Scaling::ForPhoneScreen(room[0], room[1], 480, 640, Limits);
    EXPECT_EQ(window.width / phoneWidth, page.zoom) << room[0] << " x " << room[1];
  }
  // Where neither holds the phone's screen, both take the desktop's small-screen size.
  for (const auto& room : {std::array{470, 700}, std::array{420, 700}, std::array{640, 400}}) {
    const WindowPlace window = FirstWindowSize(480, 640, Limits, Desk{0, 0, room[0], room[1], 0, 0, 0, 0});
    const Scaling page = Scaling::ForPhoneScreen(room[0], room[1], 480, 640, Limits);
    EXPECT_EQ(window.width, page.frameWidth);
    EXPECT_EQ(window.height, page.frameHeight);
  }
}

TEST(CentredOnDeskTest, CentresTheFramedWindowInTheUsableAreaOrShowsItsTopLeftCorner) {
  const Desk desk{0, 28, 800, 572, 1, 1, 20, 5};
  // 798 x 547 of room inside the frame, below a 28-pixel panel.
  EXPECT_EQ(CentredOnDesk(480, 500, desk), (WindowPlace{1 + 159, 28 + 20 + 23, 480, 500}));
  EXPECT_EQ(CentredOnDesk(798, 547, desk), (WindowPlace{1, 48, 798, 547})) << "filling the room exactly";
  EXPECT_EQ(CentredOnDesk(900, 700, desk), (WindowPlace{1, 48, 900, 700})) << "larger than the room";
}

// The program asks for at least 200 x 240; a screen with less room inside the frame lowers it.
TEST(LeastWindowSizeTest, GivesWayToAScreenWithLessRoomFramed) {
  EXPECT_EQ(LeastWindowSize(200, 240, Framed(800, 600)), (WindowPlace{0, 0, 200, 240}));
  EXPECT_EQ(LeastWindowSize(200, 240, Framed(320, 240)), (WindowPlace{0, 0, 200, 215}));
  EXPECT_EQ(LeastWindowSize(200, 240, Framed(180, 200)), (WindowPlace{0, 0, 178, 175}));
  EXPECT_EQ(LeastWindowSize(200, 240, Desk{}), (WindowPlace{0, 0, 200, 240})) << "a desk that cannot say";
}

}  // namespace

/*
 * Checks how a window becomes a frame that is drawn enlarged by a whole factor, and how pointer
 * positions are turned back into frame pixels. Tables of cases feed window and device sizes to
 * Scaling::For or Scaling::ForPhoneScreen and compare the scale, zoom, frame size and offsets that
 * come out. Plain tests then cover FrameX and FrameY, the zoom on a dense display and the absence
 * of limits.
 */
#include "platform/win/scaling.h"

#include <gtest/gtest.h>

namespace {

// The scale is the smaller ratio of drawable to window, rounded down but at least 1, and the frame
// is the drawable divided by it: 1200 / 400 = 3 and 600 / 300 = 2 give scale 2 and a frame of 600
// x 300.
struct ScalingCase {
  const char* name;
  int32_t windowWidth, windowHeight, drawableWidth, drawableHeight;
  int32_t scale, frameWidth, frameHeight;
};

class ScalingTest : public testing::TestWithParam<ScalingCase> {};

TEST_P(ScalingTest, FrameIsDrawnAtTheLargestWholeScaleThatFits) {
  const ScalingCase& c = GetParam();
  const Scaling scaling = Scaling::For(c.windowWidth, c.windowHeight, c.drawableWidth, c.drawableHeight);
  EXPECT_EQ(scaling.scale, c.scale);
  EXPECT_EQ(scaling.frameWidth, c.frameWidth);
  EXPECT_EQ(scaling.frameHeight, c.frameHeight);
}

// GoogleTest puts the returned string into the test's name, so names must be unique and made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Displays, ScalingTest,
    testing::Values(ScalingCase{"ordinary", 480, 640, 480, 640, 1, 480, 640},
                    ScalingCase{"double_density", 480, 640, 960, 1280, 2, 480, 640},
                    ScalingCase{"fractional_density_keeps_every_pixel", 480, 640, 720, 960, 1, 720, 960},
                    ScalingCase{"uneven_stretch_takes_the_smaller_ratio", 400, 300, 1200, 600, 2, 600, 300},
                    ScalingCase{"empty_window_is_one_pixel", 0, 0, 0, 0, 1, 1, 1}),
    [](const testing::TestParamInfo<ScalingCase>& param) { return param.param.name; });

TEST(ScalingTest, MousePositionsAreMeasuredInFramePixels) {
  const Scaling doubled = Scaling::For(480, 640, 960, 1280);
  EXPECT_EQ(doubled.FrameX(100), 100);
  const Scaling fractional = Scaling::For(480, 640, 720, 960);
  // A window position becomes device pixels, then frame pixels: 100 * 720 / 480 = 150 at scale 1.
  // Below, 639 * 960 / 640 = 958.5 is rounded down.
  EXPECT_EQ(fractional.FrameX(100), 150);
  EXPECT_EQ(fractional.FrameY(639), 958);
}

// What the program asks of the zoom: its picture's smallest client upright and lying, and the
// 52-pixel soft-key bar below the client.
constexpr ZoomLimits Program{460, 520, 376, 360, 52};

// Window and drawable get the same size in these cases, so the whole scale comes from the zoom.
struct ZoomCase {
  const char* name;
  int32_t windowWidth, windowHeight;
  int32_t zoom, frameWidth, frameHeight;
};

class ZoomTest : public testing::TestWithParam<ZoomCase> {};

TEST_P(ZoomTest, TheLargestZoomWhoseClientHoldsThePicture) {
  const ZoomCase& c = GetParam();
  const Scaling scaling = Scaling::For(c.windowWidth, c.windowHeight, c.windowWidth, c.windowHeight, Program);
  EXPECT_EQ(scaling.zoom, c.zoom);
  EXPECT_EQ(scaling.scale, c.zoom);
  EXPECT_EQ(scaling.frameWidth, c.frameWidth);
  EXPECT_EQ(scaling.frameHeight, c.frameHeight);
  // The rest, less than one frame pixel, is split between the two sides, the odd pixel at the end.
  EXPECT_EQ(scaling.offsetX, (c.windowWidth - c.frameWidth * c.zoom) / 2);
  EXPECT_EQ(scaling.offsetY, (c.windowHeight - c.frameHeight * c.zoom) / 2);
  EXPECT_LT(c.windowWidth - c.frameWidth * c.zoom, c.zoom);
}

// A zoom fits when the window divided by it, less the bar, holds the picture the way that client
// lies. 920 x 1144 at two leaves a client of 460 x 520; one row less leaves 519 rows and the zoom
// falls to 1. A zoom that fails must not end the search: 1504 x 1665 leaves 501 x 503 at three,
// but 376 x 364 at four.
INSTANTIATE_TEST_SUITE_P(
    Windows, ZoomTest,
    testing::Values(ZoomCase{"phone", 480, 640, 1, 480, 640},
                    ZoomCase{"smaller_than_the_picture", 200, 240, 1, 200, 240},
                    // Upright: 460 x 520 above the bar.
                    ZoomCase{"upright_twice", 920, 1144, 2, 460, 572},
                    ZoomCase{"upright_one_short_across", 919, 1144, 1, 919, 1144},
                    ZoomCase{"upright_one_short_down", 920, 1143, 1, 920, 1143},
                    ZoomCase{"upright_three_times_with_a_margin", 1382, 1718, 3, 460, 572},
                    // Lying: 376 x 360 above the bar.
                    ZoomCase{"lying_twice", 752, 824, 2, 376, 412},
                    ZoomCase{"lying_one_short_across", 751, 824, 1, 751, 824},
                    ZoomCase{"lying_one_short_down", 752, 823, 1, 752, 823},
                    ZoomCase{"full_hd", 1920, 1080, 2, 960, 540}, ZoomCase{"sxga", 1280, 1024, 2, 640, 512},
                    ZoomCase{"full_hd_less_one_pixel_of_the_third", 1920, 1235, 2, 960, 617},
                    ZoomCase{"full_hd_three_times", 1920, 1236, 3, 640, 412}, ZoomCase{"uhd", 3840, 2160, 5, 768, 432},
                    // Three times the client is upright and too short; four times it lies and holds the picture.
                    ZoomCase{"a_larger_zoom_that_turns_the_client", 1504, 1665, 4, 376, 416}),
    [](const testing::TestParamInfo<ZoomCase>& param) { return param.param.name; });

TEST(ZoomTest, ComesOnTopOfTheDisplaysDensity) {
  // The zoom is chosen for the window's 960 x 1144; chosen for the drawable it would be 4. The
  // density of 2 then doubles it to a scale of 4.
  const Scaling scaling = Scaling::For(960, 1144, 1920, 2288, Program);
  EXPECT_EQ(scaling.zoom, 2);
  EXPECT_EQ(scaling.scale, 4);
  EXPECT_EQ(scaling.frameWidth, 480);
  EXPECT_EQ(scaling.frameHeight, 572);
  EXPECT_EQ(scaling.FrameX(959), 479);
  EXPECT_EQ(scaling.FrameY(2), 1);
}

TEST(ZoomTest, PointsAreMappedBackExactlyAndTheMarginLiesOutsideTheFrame) {
  const Scaling scaling = Scaling::For(1382, 1718, 1382, 1718, Program);  // three times, one pixel of margin
  ASSERT_EQ(scaling.offsetX, 1);
  ASSERT_EQ(scaling.offsetY, 1);
  // (0 - 1) / 3 has to be rounded down to -1; division towards zero would give 0 and put the
  // margin in the first column. Nothing is clamped at the other edge either: 1381 gives 460, one
  // past the last column.
  EXPECT_EQ(scaling.FrameX(0), -1);
  EXPECT_EQ(scaling.FrameX(1), 0);
  EXPECT_EQ(scaling.FrameX(3), 0);
  EXPECT_EQ(scaling.FrameX(4), 1);
  EXPECT_EQ(scaling.FrameX(1380), 459);
  EXPECT_EQ(scaling.FrameX(1381), 460);
  EXPECT_EQ(scaling.FrameY(1717), 572);
  EXPECT_EQ(scaling.FrameY(-5), -2);
}

struct PhoneScreenCase {
  const char* name;
  int32_t width, height;  // device pixels
  int32_t zoom, frameWidth, frameHeight, offsetX, offsetY;
};

class PhoneScreenTest : public testing::TestWithParam<PhoneScreenCase> {};

TEST_P(PhoneScreenTest, TheLargestWholeZoomWhoseFrameHoldsThePhonesScreen) {
  const PhoneScreenCase& c = GetParam();
  const Scaling scaling = Scaling::ForPhoneScreen(c.width, c.height, 480, 640, Program);
  EXPECT_EQ(scaling.zoom, c.zoom);
  EXPECT_EQ(scaling.scale, c.zoom);
  EXPECT_EQ(scaling.frameWidth, c.frameWidth);
  EXPECT_EQ(scaling.frameHeight, c.frameHeight);
  EXPECT_EQ(scaling.offsetX, c.offsetX);
  EXPECT_EQ(scaling.offsetY, c.offsetY);
  // Pointer positions come in the same device pixels.
  EXPECT_EQ(scaling.FrameX(c.offsetX + c.zoom * 7), 7);
  // Across, the first device pixel of a frame pixel is tried, and down, the last: at zoom 2 row 19
  // still belongs to frame row 9.
  EXPECT_EQ(scaling.FrameY(c.offsetY + c.zoom * 9 + c.zoom - 1), 9);
}

// At 470 x 700 the width is short of 480, so the zoom stays 1, the frame is cut to 640 rows and
// (700 - 640) / 2 = 30 rows stay free above it. 320 x 452 is too narrow for the picture either
// way, so the frame takes all of it.
INSTANTIATE_TEST_SUITE_P(Pages, PhoneScreenTest,
                         testing::Values(
                             // 390 x 816 CSS pixels at 3 device pixels each: zoom 3 would leave 390 x 816, too narrow.
                             PhoneScreenCase{"upright_1170x2448", 1170, 2448, 2, 585, 1224, 0, 0},
                             PhoneScreenCase{"upright_1080x2316", 1080, 2316, 2, 540, 1158, 0, 0},
                             PhoneScreenCase{"upright_750x1278", 750, 1278, 1, 750, 1278, 0, 0},
                             PhoneScreenCase{"upright_1536x1992", 1536, 1992, 3, 512, 664, 0, 0},
                             PhoneScreenCase{"upright_with_a_margin", 1441, 1923, 3, 480, 641, 0, 0},
                             // Lying down the phone's screen is 640 x 480.
                             PhoneScreenCase{"lying_2532x1086", 2532, 1086, 2, 1266, 543, 0, 0},
                             PhoneScreenCase{"lying_1280x772", 1280, 772, 1, 1280, 772, 0, 0},
                             PhoneScreenCase{"square_lies", 1300, 1300, 2, 650, 650, 0, 0},
                             // Smaller than the phone's screen: the desktop's small-screen rule, centred on black.
                             PhoneScreenCase{"small_upright_holds_the_picture", 470, 700, 1, 470, 640, 0, 30},
                             PhoneScreenCase{"small_lying_holds_the_picture", 700, 470, 1, 640, 470, 30, 0},
                             PhoneScreenCase{"small_holds_it_in_neither_way", 320, 452, 1, 320, 452, 0, 0},
                             PhoneScreenCase{"empty", 0, 0, 1, 1, 1, 0, 0}),
                         [](const testing::TestParamInfo<PhoneScreenCase>& param) { return param.param.name; });

// ZoomLimits{} has to mean no zoom, even at 3840 x 2160, where Program's limits give 5; leaving
// the argument out must mean the same.
TEST(ZoomTest, WithoutLimitsNothingIsMagnified) {
  EXPECT_EQ(ChooseZoom(3840, 2160, ZoomLimits{}), 1);
  EXPECT_EQ(Scaling::For(3840, 2160, 3840, 2160).frameWidth, 3840);
}

}  // namespace

/*
 * Checks how Scaling::For turns window and drawable sizes into a whole scale, a frame size and
 * offsets, and how window positions map back to frame pixels. The first table covers display
 * density alone. The second adds ZoomLimits, with the drawable equal to the window so that the
 * zoom is the only factor, and later tests combine both or probe the margins.
 */
#include "platform/win/scaling.h"

#include <gtest/gtest.h>

namespace {

struct ScalingCase {
  const char* name;
  int32_t windowWidth, windowHeight, drawableWidth, drawableHeight;
  int32_t scale, frameWidth, frameHeight;
};

class ScalingTest : public testing::TestWithParam<ScalingCase> {};

// The scale is the smaller of the two drawable-to-window ratios, rounded down but at least 1, and
// the frame is the drawable divided by it. From 400 x 300 to 1200 x 600 the ratios are 3 and 2, so
// the scale is 2 and the frame 600 x 300. A ratio of 1.5 gives scale 1, and the frame takes all
// 720 x 960 pixels.
TEST_P(ScalingTest, FrameIsDrawnAtTheLargestWholeScaleThatFits) {
  const ScalingCase& c = GetParam();
  const Scaling scaling = Scaling::For(c.windowWidth, c.windowHeight, c.drawableWidth, c.drawableHeight);
  EXPECT_EQ(scaling.scale, c.scale);
  EXPECT_EQ(scaling.frameWidth, c.frameWidth);
  EXPECT_EQ(scaling.frameHeight, c.frameHeight);
}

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
  // Positions arrive in window units and are stretched to the drawable first: 100 * 720 / 480 =
  // 150. Fractions are dropped: 639 * 1.5 = 958.5 becomes 958.
  EXPECT_EQ(fractional.FrameX(100), 150);
  EXPECT_EQ(fractional.FrameY(639), 958);
}

// What the program asks of the zoom: its picture's smallest client upright and lying, and the
// 52-pixel soft-key bar below the client.
constexpr ZoomLimits Program{460, 520, 376, 360, 52};

struct ZoomCase {
  const char* name;
  int32_t windowWidth, windowHeight;
  int32_t zoom, frameWidth, frameHeight;
};

class ZoomTest : public testing::TestWithParam<ZoomCase> {};

// A zoom fits when the window divided by it, less the 52-pixel bar, holds the smallest client for
// its orientation. 920 x 1144 at 2 is 460 x 572, leaving exactly 460 x 520; 919 across gives 459,
// so the zoom stays 1. Zoom 1 is the floor even when the picture does not fit.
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

// The last case shows why a search must not stop at the first zoom that fails. 1504 x 1665 at 3
// leaves a client of 501 x 503, upright and short of 520; at 4 it leaves 376 x 364, which lies and
// fits.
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

// Density 2 times zoom 2 makes scale 4, and the frame is 1920 / 4 by 2288 / 4. Window position 959
// is drawable 1918, and 1918 / 4 drops to 479.
TEST(ZoomTest, ComesOnTopOfTheDisplaysDensity) {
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
  // The division must round down, not toward zero: (0 - 1) / 3 has to give -1, or the left margin
  // would count as frame column 0. At the far end (1381 - 1) / 3 = 460 equals the frame width,
  // already one past the last column.
  EXPECT_EQ(scaling.FrameX(0), -1);
  EXPECT_EQ(scaling.FrameX(1), 0);
  EXPECT_EQ(scaling.FrameX(3), 0);
  EXPECT_EQ(scaling.FrameX(4), 1);
  EXPECT_EQ(scaling.FrameX(1380), 459);
  EXPECT_EQ(scaling.FrameX(1381), 460);
  EXPECT_EQ(scaling.FrameY(1717), 572);
  EXPECT_EQ(scaling.FrameY(-5), -2);
}

// Default limits ask for no zoom, so even a large window keeps zoom 1 and a full-size frame.
TEST(ZoomTest, WithoutLimitsNothingIsMagnified) {
  EXPECT_EQ(ChooseZoom(3840, 2160, ZoomLimits{}), 1);
  EXPECT_EQ(Scaling::For(3840, 2160, 3840, 2160).frameWidth, 3840);
}

}  // namespace

/*
 * Checks how Scaling::For derives a whole scale and a frame size from a window's size and its
 * drawable's, and how FrameX and FrameY turn window positions into frame pixels.
 */
#include "platform/sdl/scaling.h"

#include <gtest/gtest.h>

namespace {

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

// In the uneven case the ratios are 1200 / 400 = 3 and 600 / 300 = 2; the smaller gives scale 2
// and a frame of 600 x 300. A ratio of 1.5 drops to scale 1, so the frame takes all 720 x 960
// pixels.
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
  // Each window unit is 1.5 frame pixels here: 100 gives 150, and 639 gives 958.5, cut to 958.
  const Scaling fractional = Scaling::For(480, 640, 720, 960);
  EXPECT_EQ(fractional.FrameX(100), 150);
  EXPECT_EQ(fractional.FrameY(639), 958);
}

}  // namespace

/*
 * Pins down where the well, the panel column and the NEXT box land for a given client size. A
 * table of sizes checks ComputeLayout in full, with cases picked around the switch between
 * portrait and landscape and around the width at which centring turns negative. A second test
 * joins ComputeLayout to SmallestWholeClient: the size one returns must just fit by the other's
 * arithmetic.
 */
#include "render/screen_layout.h"

#include <gtest/gtest.h>

namespace {

struct LayoutCase {
  const char* what;
  int32_t width, height;
  ScreenLayout expected;
};

class Layout : public testing::TestWithParam<LayoutCase> {};

TEST_P(Layout, PlacesTheWellPanelAndNextBox) {
  const LayoutCase& c = GetParam();
  EXPECT_EQ(ComputeLayout(c.width, c.height), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Clients, Layout,
    testing::Values(
        LayoutCase{"480 wide portrait", 480, 588, {480, 588, 0, 25, 10, 20, 320, 50, 320, 150}},
        LayoutCase{"640 wide landscape", 640, 480, {640, 480, 1, 18, 132, 0, 358, 50, 358, 150}},
        LayoutCase{"a square is landscape", 500, 500, {500, 500, 1, 18, 62, 0, 288, 50, 288, 150}},
        LayoutCase{"459 wide: (459 - 460) / 2 truncates to 0", 459, 600, {459, 600, 0, 25, 0, 20, 310, 50, 310, 150}},
        LayoutCase{
            "458 wide: the well starts left of the client", 458, 600, {458, 600, 0, 25, -1, 20, 309, 50, 309, 150}},
        LayoutCase{"narrow landscape", 300, 200, {300, 200, 1, 18, -38, 0, 188, 50, 188, 150}},
        LayoutCase{"a tiny client", 1, 2, {1, 2, 0, 25, -229, 20, 81, 50, 81, 150}}),
    [](const testing::TestParamInfo<LayoutCase>& param) {
      // Googletest allows letters, digits and underscores in these names, so the size makes the
      // name; two cases of one size would clash.
      return std::to_string(param.param.width) + "x" + std::to_string(param.param.height);
    });

// The well, the panel column and the NEXT box lie inside the client, from its left and top edges.
bool ShowsEverything(const ScreenLayout& layout) {
  return layout.boardX >= 0 && layout.panelX + PanelWidth <= layout.clientWidth &&
         layout.boardY + FrameRows * layout.cellSize <= layout.clientHeight &&
         layout.nextY + NextBoxSize <= layout.clientHeight;
}

TEST(SmallestWholeClient, ShowsEverythingAndOnePixelLessDoesNot) {
  for (const bool landscape : {false, true}) {
    const ClientSize smallest = SmallestWholeClient(landscape);
    const ScreenLayout layout = ComputeLayout(smallest.width, smallest.height);
    EXPECT_EQ(layout.landscape, landscape ? 1 : 0);
    EXPECT_TRUE(ShowsEverything(layout)) << smallest.width << "x" << smallest.height;
    // At 459 across, the well still starts at 0 and the panel column at 310, so what fails is the
    // right edge: 310 + 150 = 460.
    EXPECT_FALSE(ShowsEverything(ComputeLayout(smallest.width - 1, smallest.height))) << "one less across";
    // In portrait the well starts at 20 and takes 20 rows of 25, so it ends at 520 and no longer
    // fits in 519.
    EXPECT_FALSE(ShowsEverything(ComputeLayout(smallest.width, smallest.height - 1))) << "one less down";
  }
  EXPECT_EQ(SmallestWholeClient(false).width, 460);
  EXPECT_EQ(SmallestWholeClient(false).height, 520);
  EXPECT_EQ(SmallestWholeClient(true).width, 376);
  EXPECT_EQ(SmallestWholeClient(true).height, 360);
}

}  // namespace

#include "platform/gdi/changed_area.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

// A picture of 6 x 5 pixels of `bytes` bytes each, every byte 7.
std::vector<uint8_t> Plain(int32_t bytes) { return std::vector<uint8_t>(static_cast<std::size_t>(6 * 5 * bytes), 7); }

TEST(ChangedAreaTest, TheSmallestRectangleHoldingEveryChangedPixel) {
  struct Case {
    const char* what;
    int32_t pixelBytes;
    std::vector<int> changedBytes;  // offsets into the picture
    int32_t top, bottom;            // the rows compared
    ChangedArea expected;
  };
  const Case cases[] = {
      {"nothing changed", 2, {}, 0, 5, {}},
      {"one pixel", 2, {2 * (6 * 2 + 3)}, 0, 5, {3, 2, 4, 3}},
      // Only the second byte of a pixel differs: the whole pixel changed, and no more.
      {"a pixel's last byte", 3, {3 * (6 * 1 + 4) + 2}, 0, 5, {4, 1, 5, 2}},
      {"the corners", 3, {0, 3 * (6 * 5 - 1) + 1}, 0, 5, {0, 0, 6, 5}},
      {"two pixels in rows apart", 2, {2 * (6 * 1 + 5), 2 * (6 * 3 + 1)}, 0, 5, {1, 1, 6, 4}},
      {"changes outside the rows compared", 2, {2 * (6 * 0 + 1), 2 * (6 * 4 + 2), 2 * (6 * 2 + 2)}, 1, 4, {2, 2, 3, 3}},
      {"no rows compared", 2, {0}, 3, 3, {}},
  };
  for (const Case& c : cases) {
    const std::vector<uint8_t> before = Plain(c.pixelBytes);
    std::vector<uint8_t> after = before;
    for (int offset : c.changedBytes) after[static_cast<std::size_t>(offset)] = 9;
    const std::ptrdiff_t step = 6 * c.pixelBytes;
    const ChangedArea area =
        FindChangedArea({before.data(), step}, {after.data(), step}, 6, c.pixelBytes, c.top, c.bottom);
    EXPECT_EQ(area, c.expected) << c.what << ": " << area.left << "," << area.top << " to " << area.right << ","
                                << area.bottom;
    EXPECT_EQ(area.IsEmpty(), c.changedBytes.empty() || c.top == c.bottom) << c.what;
  }
}

// A picture kept bottom-up (a negative step) is compared by its rows as shown, top row first.
TEST(ChangedAreaTest, RowsStoredBottomUpAreComparedInTheirShownOrder) {
  const std::vector<uint8_t> before = Plain(2);
  std::vector<uint8_t> after = before;
  after[2 * (6 * 4 + 0)] = 9;  // stored last: the top row as shown
  const std::ptrdiff_t step = 6 * 2;
  const ChangedArea area =
      FindChangedArea({before.data() + 4 * step, -step}, {after.data() + 4 * step, -step}, 6, 2, 0, 5);
  EXPECT_EQ(area, (ChangedArea{0, 0, 1, 1}));
}

}  // namespace

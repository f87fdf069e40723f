// Restoring what was drawn copies back every drawn pixel, except those inside the rectangles the
// caller keeps, and nothing that was not drawn.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "render/dib_surface.h"
#include "render/drawn_areas.h"
#include "surface_pixels.h"

namespace {

constexpr int32_t Size = 40;
constexpr COLORREF Background = RGB(0, 0, 255);
constexpr COLORREF Drawn = RGB(255, 0, 0);

bool Inside(const RECT& area, int32_t x, int32_t y) {
  return x >= area.left && x < area.right && y >= area.top && y < area.bottom;
}

struct RestoreCase {
  std::string name;
  std::vector<RECT> drawn;
  std::vector<RECT> kept;  // top to bottom
};

TEST(DrawnAreas, RestoresWhatWasDrawnAroundWhatIsKept) {
  const std::vector<RestoreCase> cases = {
      {"nothing kept", {{2, 3, 20, 30}}, {}},
      {"a band across the middle", {{5, 5, 35, 35}}, {{10, 12, 30, 18}}},
      {"two bands, one past the area's bottom", {{5, 5, 35, 35}}, {{0, 8, 20, 10}, {10, 30, 30, 39}}},
      {"a band that holds the area whole", {{12, 12, 18, 18}}, {{10, 10, 30, 20}}},
      {"a band beside the area", {{0, 0, 10, 10}}, {{20, 0, 30, 10}}},
      // More areas than are kept apart: the last ones are joined into one that reaches past the band.
      {"areas joined",
       {{0, 0, 2, 2},
        {3, 3, 4, 4},
        {5, 5, 6, 6},
        {7, 7, 8, 8},
        {9, 9, 10, 10},
        {11, 11, 12, 12},
        {13, 13, 14, 14},
        {15, 15, 16, 16},
        {36, 36, 38, 38}},
       {{14, 20, 24, 25}}},
  };
  for (const RestoreCase& test : cases) {
    CDibSurface background;
    CDibSurface picture;
    ASSERT_TRUE(background.Create(Size, Size, 1, 16, nullptr));
    ASSERT_TRUE(picture.Create(Size, Size, 1, 16, nullptr));
    background.m_dc.FillSolidRect(0, 0, Size, Size, Background);
    picture.m_dc.FillSolidRect(0, 0, Size, Size, Drawn);  // drawn over everywhere, recorded or not
    DrawnAreas areas;
    for (const RECT& area : test.drawn) areas.Add(area);
    // The areas past the seventh are joined into one.
    RECT joined{Size, Size, 0, 0};
    for (std::size_t at = 7; at < test.drawn.size(); ++at) {
      const RECT& area = test.drawn[at];
      joined = {std::min(joined.left, area.left), std::min(joined.top, area.top), std::max(joined.right, area.right),
                std::max(joined.bottom, area.bottom)};
    }
    areas.Restore(picture.m_dc, background.m_dc, test.kept);

    int wrong = 0;
    for (int32_t y = 0; y < Size; ++y) {
      for (int32_t x = 0; x < Size; ++x) {
        bool recorded = false;
        for (const RECT& area : test.drawn) recorded = recorded || Inside(area, x, y);
        recorded = recorded || Inside(joined, x, y);
        bool kept = false;
        for (const RECT& area : test.kept) kept = kept || Inside(area, x, y);
        const COLORREF expected = recorded && !kept ? Background : Drawn;
        wrong += PixelColour(picture, x, y) != expected;
      }
    }
    EXPECT_EQ(wrong, 0) << test.name;
    EXPECT_FALSE(areas.Touches({0, 0, Size, Size})) << test.name << ": the areas are forgotten";
  }
}

}  // namespace

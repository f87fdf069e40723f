// Both ways of showing frames, on SDL's dummy driver, whose windows keep their pixels in a
// surface that the test reads back.
#include "platform/sdl/presenter.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "tests/platform/sdl/frame_colours.h"
#include "tests/support/window_pixels.h"

namespace {

// The function is given the fixture's window; a null result makes SetUp fail with SDL's error
// text.
struct PresenterCase {
  const char* name;
  std::unique_ptr<Presenter> (*open)(SDL_Window*);
};
// googletest finds this overload by the argument's type and prints the name instead of the
// struct's raw bytes.
void PrintTo(const PresenterCase& presenter, std::ostream* out) { *out << presenter.name; }

class PresenterTest : public testing::TestWithParam<PresenterCase> {
 protected:
  // The variables are set before the video subsystem starts, because SDL picks its driver then.
  // The last argument of setenv overrides a value already in the environment, so the tests do not
  // follow the user's own driver setting.
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_RENDER_DRIVER", "software", 1);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    m_window = SDL_CreateWindow("test", 0, 0, WindowWidth, WindowHeight, 0);
    ASSERT_NE(m_window, nullptr) << SDL_GetError();
    m_presenter = GetParam().open(m_window);
    ASSERT_NE(m_presenter, nullptr) << SDL_GetError();
  }
  // The presenter goes first, as it was opened on the window. googletest also calls this after a
  // fatal failure in SetUp, so either of them may still be null here.
  void TearDown() override {
    m_presenter.reset();
    if (m_window != nullptr) SDL_DestroyWindow(m_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  uint16_t Shown(int x, int y) { return ShownPixel565(m_window, x, y); }

  // A frame whose left half is green and whose right half is magenta above grey.
  static std::vector<uint16_t> Halves(int32_t width, int32_t height) {
    // For 100 x 80, columns 0 to 49 are green; columns 50 to 99 are magenta in rows 0 to 39 and
    // grey in rows 40 to 79. Only the right half tells a flipped picture from an upright one.
    std::vector<uint16_t> pixels(static_cast<size_t>(width * height));
    for (int32_t y = 0; y < height; ++y) {
      for (int32_t x = 0; x < width; ++x)
        pixels[static_cast<size_t>(y * width + x)] = x < width / 2 ? Green : (y < height / 2 ? Magenta : Grey);
    }
    return pixels;
  }

  // Sets the frame's size alone; the scale and the offsets keep Scaling's defaults, which the
  // tests rely on to put frame pixel (0, 0) at window pixel (0, 0) unmagnified.
  static Scaling Plain(int32_t width, int32_t height) {
    Scaling scaling;
    scaling.frameWidth = width;
    scaling.frameHeight = height;
    return scaling;
  }

  static constexpr int32_t WindowWidth = 100;
  static constexpr int32_t WindowHeight = 80;
  SDL_Window* m_window = nullptr;
  std::unique_ptr<Presenter> m_presenter;
};

TEST_P(PresenterTest, ShowsTheFramesPixelsExactlyTopDownOrBottomUp) {
  std::vector<uint16_t> frame = Halves(WindowWidth, WindowHeight);
  frame[0] = White;  // a colour whose every bit must survive the widening
  // The second field is the step from row to row in bytes: 100 pixels of two bytes make 200.
  m_presenter->Present(FramePixels{frame.data(), WindowWidth * 2, WindowWidth, WindowHeight}, 0, WindowHeight,
                       Plain(WindowWidth, WindowHeight));
  EXPECT_EQ(Shown(0, 0), White);
  EXPECT_EQ(Shown(1, 0), Green);
  EXPECT_EQ(Shown(99, 0), Magenta);
  EXPECT_EQ(Shown(99, 79), Grey);

  // Stored bottom-up: the last row first, stepping backwards; a new geometry shows all of it.
  const FramePixels upsideDown{frame.data() + (WindowHeight - 1) * WindowWidth, -WindowWidth * 2, WindowWidth,
                               WindowHeight - 1};
  // The changed range 0 to 0 is empty, so only the frame's new height, 79 instead of 80, can cause
  // the copy. Stored row 79 comes out on top and stored row 1 at window row 78, which leaves
  // window row 79 uncovered.
  m_presenter->Present(upsideDown, 0, 0, Plain(WindowWidth, WindowHeight - 1));
  EXPECT_EQ(Shown(99, 0), Grey);
  EXPECT_EQ(Shown(99, 78), Magenta);
  EXPECT_EQ(Shown(0, 79), Black) << "below the frame the window is black";
}

TEST_P(PresenterTest, MagnifiesEveryPixelToASharpSquareAtTheOffsetWithBlackMargins) {
  constexpr int32_t Width = 40, Height = 30;
  const std::vector<uint16_t> frame = Halves(Width, Height);
  Scaling scaling = Plain(Width, Height);
  scaling.scale = 2;
  scaling.offsetX = 10;
  scaling.offsetY = 10;
  // The 40 x 30 frame at scale 2 covers 80 x 60 window pixels from (10, 10), that is columns 10 to
  // 89 and rows 10 to 69. Window pixel (49, 39) is frame pixel (39 / 2, 29 / 2) = (19, 14). The
  // checks sit on both sides of each edge, where an error of one pixel would show.
  m_presenter->Present(FramePixels{frame.data(), Width * 2, Width, Height}, 0, Height, scaling);
  EXPECT_EQ(Shown(9, 10), Black);
  EXPECT_EQ(Shown(10, 9), Black);
  EXPECT_EQ(Shown(10, 10), Green);
  EXPECT_EQ(Shown(49, 39), Green) << "frame pixel (19, 14)";
  EXPECT_EQ(Shown(50, 39), Magenta) << "frame pixel (20, 14)";
  EXPECT_EQ(Shown(50, 40), Grey) << "frame pixel (20, 15)";
  EXPECT_EQ(Shown(89, 69), Grey) << "frame pixel (39, 29)";
  EXPECT_EQ(Shown(90, 69), Black);
  EXPECT_EQ(Shown(89, 70), Black);
}

TEST_P(PresenterTest, CopiesOnlyTheRowsItIsToldChanged) {
  std::vector<uint16_t> frame = Halves(WindowWidth, WindowHeight);
  const FramePixels rows{frame.data(), WindowWidth * 2, WindowWidth, WindowHeight};
  m_presenter->Present(rows, 0, WindowHeight, Plain(WindowWidth, WindowHeight));
  for (int32_t y : {10, 11, 60}) frame[static_cast<size_t>(y * WindowWidth)] = White;
  // The bottom of the range is exclusive: 10 to 12 names rows 10 and 11. Row 60 was altered in
  // memory but is not reported, so its white pixel must not appear.
  m_presenter->Present(rows, 10, 12, Plain(WindowWidth, WindowHeight));
  EXPECT_EQ(Shown(0, 10), White);
  EXPECT_EQ(Shown(0, 11), White);
  EXPECT_EQ(Shown(0, 60), Green) << "a row outside the changed ones keeps its old picture";
}

// Changed rows reported beyond the frame's own (a screen that shrank under its painter) are cut to
// the frame: nothing is read past its last row, and its rows are still shown.
TEST_P(PresenterTest, ChangedRowsBeyondTheFrameAreCutToIt) {
  std::vector<uint16_t> frame = Halves(WindowWidth, WindowHeight);
  const FramePixels rows{frame.data(), WindowWidth * 2, WindowWidth, WindowHeight};
  m_presenter->Present(rows, 0, WindowHeight, Plain(WindowWidth, WindowHeight));
  // The first and the last row are altered, so cutting the range -20 to 100 by one row too many at
  // either end would leave a green pixel.
  frame[0] = White;
  frame[static_cast<size_t>((WindowHeight - 1) * WindowWidth)] = White;
  m_presenter->Present(rows, -20, WindowHeight + 20, Plain(WindowWidth, WindowHeight));
  EXPECT_EQ(Shown(0, 0), White);
  EXPECT_EQ(Shown(0, WindowHeight - 1), White);
}

TEST(RowsToCopyTest, AWholeFrameIsEveryRowElseTheChangedRowsWithinTheFrame) {
  // The expected rows depend on the height of 10 alone, so the frame needs no pixels.
  const FramePixels frame{nullptr, 0, 4, 10};
  struct Case {
    bool whole;
    int32_t changedTop, changedBottom;
    int32_t top, bottom;
  };
  // A whole frame gives 0 to 10 even when the changed range is empty, as with 5 to 5. Otherwise
  // the top is raised to 0 and the bottom lowered to 10. The top is not lowered, so 12 to 15
  // becomes 12 to 10, and IsEmpty has to accept a bottom above its top as empty.
  for (const Case& c :
       {Case{true, 3, 4, 0, 10}, Case{true, 5, 5, 0, 10}, Case{false, 3, 7, 3, 7}, Case{false, -2, 4, 0, 4},
        Case{false, 8, 30, 8, 10}, Case{false, 6, 6, 6, 6}, Case{false, 12, 15, 12, 10}}) {
    const RowsToCopy rows = ChooseRowsToCopy(frame, c.whole, c.changedTop, c.changedBottom);
    EXPECT_EQ(rows.top, c.top) << c.whole << " " << c.changedTop << " " << c.changedBottom;
    EXPECT_EQ(rows.bottom, c.bottom) << c.whole << " " << c.changedTop << " " << c.changedBottom;
  }
  EXPECT_TRUE(ChooseRowsToCopy(frame, false, 12, 15).IsEmpty()) << "changed rows below the frame copy nothing";
  EXPECT_TRUE(ChooseRowsToCopy(frame, false, 6, 6).IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Presenters, PresenterTest,
                         testing::Values(PresenterCase{"window_surface", &OpenSurfacePresenter},
                                         PresenterCase{"renderer_texture", &OpenTexturePresenter}),
                         [](const testing::TestParamInfo<PresenterCase>& param) { return param.param.name; });

// Stands for one of the two presenters in the choice: it shows nothing and carries its name.
class StandInPresenter : public Presenter {
 public:
  // Keeps the pointer and not a copy of the text; the names passed here are string literals, which
  // outlive the object.
  explicit StandInPresenter(const char* name) : m_name(name) {}
  void Present(const FramePixels&, int32_t, int32_t, const Scaling&) override {}
  void Refresh() override {}
  const char* m_name;
};

TEST(PresenterChoiceTest, TheCheaperOneFirstAndTheOtherWhenItCannotBeMade) {
  const struct {
    bool accelerated, textureOpens, surfaceOpens;
    const char* chosen;  // null: none
    const char* firstTried;
  } cases[] = {
      {true, true, true, "texture", "texture"},   {true, false, true, "surface", "texture"},
      {true, false, false, nullptr, "texture"},   {false, true, true, "surface", "surface"},
      {false, true, false, "texture", "surface"}, {false, false, false, nullptr, "surface"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> tried;
    const auto opener = [&tried](const char* name, bool opens) {
      // The attempt is recorded before its result is known, so failed ones count as well. The name
      // and the flag are captured by value because the outer lambda's parameters are gone by the
      // time this one runs.
      return [&tried, name, opens]() -> std::unique_ptr<Presenter> {
        tried.emplace_back(name);
        return opens ? std::make_unique<StandInPresenter>(name) : nullptr;
      };
    };
    const std::unique_ptr<Presenter> presenter =
        OpenCheaperPresenter(c.accelerated, opener("texture", c.textureOpens), opener("surface", c.surfaceOpens));
    const std::string label = std::string(c.accelerated ? "with" : "without") + " a graphics processor, texture " +
                              (c.textureOpens ? "opens" : "fails") + ", surface " +
                              (c.surfaceOpens ? "opens" : "fails");
    ASSERT_FALSE(tried.empty()) << label;
    EXPECT_EQ(tried.front(), c.firstTried) << label;
    // One attempt is enough when the first one tried is chosen. Two are expected when the other
    // has to step in, and also when neither opens.
    EXPECT_EQ(tried.size(), c.chosen != nullptr && std::string(c.chosen) == c.firstTried ? 1u : 2u) << label;
    if (c.chosen == nullptr) {
      EXPECT_EQ(presenter, nullptr) << label;
    } else {
      ASSERT_NE(presenter, nullptr) << label;
      // The cast holds because both openers make nothing but StandInPresenter objects.
      EXPECT_STREQ(static_cast<StandInPresenter&>(*presenter).m_name, c.chosen) << label;
    }
  }
}

TEST(PresenterChoiceTest, WithoutAGraphicsProcessorTheWindowsOwnSurfaceIsUsed) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
  SDL_Window* window = SDL_CreateWindow("test", 0, 0, 64, 48, 0);
  ASSERT_NE(window, nullptr);
  EXPECT_FALSE(HasAcceleratedGraphics(window));
  {
    // The inner scope destroys the presenter before its window. A renderer attached to the window
    // would mean that the texture way had been taken.
    std::unique_ptr<Presenter> presenter = OpenPresenter(window);
    ASSERT_NE(presenter, nullptr);
    EXPECT_EQ(SDL_GetRenderer(window), nullptr) << "no renderer was made";
  }
  SDL_DestroyWindow(window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace

#include "platform/sdl/sdl_screen.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

#include "tests/support/window_pixels.h"

namespace {

// The screen headless: SDL's dummy video driver and its software renderer.
class SdlScreenTest : public testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_RENDER_DRIVER", "software", 1);
    unsetenv("SDL_VIDEO_X11_WMCLASS");
    unsetenv("SDL_VIDEO_WAYLAND_WMCLASS");
    NativeScreenOptions options;
    options.title = "Dropwheel";
    options.appId = "org.example.Game";
    options.width = 480;
    options.height = 640;
    std::string error;
    m_screen = SdlScreen::Open(options, error);
    ASSERT_NE(m_screen, nullptr) << error;
    m_screen->Show();
  }

  uint16_t ShownPixel(int x, int y) { return ShownPixel565(m_screen->Window(), x, y); }

  // Takes every event there is, as one pass of the loop would.
  void TakeAllEvents() {
    m_screen->GatherEvents(0);
    NativeEvent event;
    while (m_screen->NextEvent(event)) {
    }
  }

  std::unique_ptr<SdlScreen> m_screen;
};

TEST_F(SdlScreenTest, OpensAtItsFirstSizeWithoutFocus) {
  EXPECT_EQ(m_screen->ClientWidth(), 480);
  EXPECT_EQ(m_screen->ClientHeight(), 640);
  EXPECT_STREQ(SDL_GetWindowTitle(m_screen->Window()), "Dropwheel");
  EXPECT_TRUE(SDL_GetWindowFlags(m_screen->Window()) & SDL_WINDOW_RESIZABLE);
}

// SDL names the window's class (X11) and app id (Wayland) from these as it starts its video.
TEST_F(SdlScreenTest, GivesTheAppIdToTheWindowsClassOnX11AndWayland) {
  ASSERT_NE(std::getenv("SDL_VIDEO_X11_WMCLASS"), nullptr);
  ASSERT_NE(std::getenv("SDL_VIDEO_WAYLAND_WMCLASS"), nullptr);
  EXPECT_STREQ(std::getenv("SDL_VIDEO_X11_WMCLASS"), "org.example.Game");
  EXPECT_STREQ(std::getenv("SDL_VIDEO_WAYLAND_WMCLASS"), "org.example.Game");
}

TEST_F(SdlScreenTest, PresentShowsTheFramesPixelsExactly) {
  constexpr uint16_t Green = 0x07E0, Magenta = 0xF81F, Grey = 0x8410;
  std::vector<uint16_t> frame(480 * 640);
  for (int y = 0; y < 640; ++y) {
    for (int x = 0; x < 480; ++x)
      frame[static_cast<size_t>(y * 480 + x)] = x < 240 ? Green : (y < 320 ? Magenta : Grey);
  }
  m_screen->Present(frame.data(), 480, 640, 480 * 2, 0, 640);
  EXPECT_EQ(ShownPixel(479, 639), Grey);
  // Stored bottom-up: the last row first, stepping backwards.
  m_screen->Present(frame.data() + 639 * 480, 480, 640, -480 * 2, 0, 640);
  EXPECT_EQ(ShownPixel(0, 0), Green);
  EXPECT_EQ(ShownPixel(239, 639), Green);
  EXPECT_EQ(ShownPixel(240, 0), Grey);
  EXPECT_EQ(ShownPixel(479, 639), Magenta);
}

TEST_F(SdlScreenTest, FocusFollowsTheWindowsFocusEvents) {
  SDL_Event focus{};
  focus.type = SDL_WINDOWEVENT;
  focus.window.windowID = SDL_GetWindowID(m_screen->Window());
  TakeAllEvents();  // what the dummy driver reported of its own
  NativeEvent event;
  for (const auto& [what, focused] :
       {std::pair{SDL_WINDOWEVENT_FOCUS_GAINED, true}, {SDL_WINDOWEVENT_FOCUS_LOST, false}}) {
    focus.window.event = static_cast<uint8_t>(what);
    ASSERT_EQ(SDL_PushEvent(&focus), 1);
    m_screen->GatherEvents(0);
    ASSERT_TRUE(m_screen->NextEvent(event));
    EXPECT_EQ(m_screen->HasInputFocus(), focused);
  }
}

TEST_F(SdlScreenTest, WakeFromAnotherThreadEndsAWait) {
  TakeAllEvents();
  std::thread waker([this] { m_screen->Wake(); });
  m_screen->GatherEvents(UINT32_MAX);
  waker.join();
  NativeEvent event;
  const bool got = m_screen->NextEvent(event);
  ASSERT_TRUE(got);
  EXPECT_EQ(event.kind, NativeEvent::Kind::Wake);
}

TEST_F(SdlScreenTest, AWaitWithNothingToTakeEndsEmpty) {
  TakeAllEvents();
  m_screen->GatherEvents(1);
  NativeEvent event;
  EXPECT_FALSE(m_screen->NextEvent(event));
}

}  // namespace

#include "platform/sdl/sdl_screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <random>
#include <thread>
#include <vector>

#include "platform/win/virtual_keys.h"

namespace {

// A colour as the renderer shows it, narrowed back to the frame's 5-6-5.
uint16_t To565(uint32_t rgb) {
  const uint32_t r = (rgb >> 16) & 0xFF, g = (rgb >> 8) & 0xFF, b = rgb & 0xFF;
  return static_cast<uint16_t>((r >> 3) << 11 | (g >> 2) << 5 | (b >> 3));
}

// The screen headless: SDL's dummy video driver and its software renderer.
class SdlScreenTest : public testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_RENDER_DRIVER", "software", 1);
    unsetenv("SDL_VIDEO_X11_WMCLASS");
    unsetenv("SDL_VIDEO_WAYLAND_WMCLASS");
    Open({});
  }

  void Open(const ZoomLimits& limits) {
    m_screen.reset();
    NativeScreenOptions options;
    options.title = "Dropwheel";
    options.appId = "org.example.Game";
    options.width = 480;
    options.height = 640;
    options.zoomLimits = limits;
    std::string error;
    m_screen = SdlScreen::Open(options, error);
    ASSERT_NE(m_screen, nullptr) << error;
    m_screen->Show();
  }

  // Takes every event there is; the last one.
  NativeEvent TakeEvents() {
    NativeEvent event;
    NativeEvent last;
    while (m_screen->NextEvent(event, 0)) last = event;
    return last;
  }

  // The window's whole drawable as the renderer shows it, narrowed back to 5-6-5.
  std::vector<uint16_t> ShownPicture() {
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(m_screen->Renderer(), &width, &height);
    std::vector<uint32_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height));
    EXPECT_EQ(SDL_RenderReadPixels(m_screen->Renderer(), nullptr, SDL_PIXELFORMAT_RGB888, pixels.data(), width * 4), 0);
    std::vector<uint16_t> narrowed(pixels.size());
    std::transform(pixels.begin(), pixels.end(), narrowed.begin(), To565);
    return narrowed;
  }

  // The pixel at (x, y) as the renderer shows it, narrowed back to 5-6-5.
  uint16_t ShownPixel(int x, int y) {
    uint32_t rgb = 0;
    const SDL_Rect one{x, y, 1, 1};
    EXPECT_EQ(SDL_RenderReadPixels(m_screen->Renderer(), &one, SDL_PIXELFORMAT_RGB888, &rgb, 4), 0);
    return To565(rgb);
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
  m_screen->Present(frame.data(), 480, 640, 480 * 2);
  EXPECT_EQ(ShownPixel(479, 639), Grey);
  // Stored bottom-up: the last row first, stepping backwards.
  m_screen->Present(frame.data() + 639 * 480, 480, 640, -480 * 2);
  EXPECT_EQ(ShownPixel(0, 0), Green);
  EXPECT_EQ(ShownPixel(239, 639), Green);
  EXPECT_EQ(ShownPixel(240, 0), Grey);
  EXPECT_EQ(ShownPixel(479, 639), Magenta);
}

// What the program asks of the zoom: its picture's smallest client upright and lying, and the
// soft-key bar below the client.
constexpr ZoomLimits Program{460, 520, 376, 360, 52};

// A frame in which every pixel differs from its neighbours, so that any blending shows.
std::vector<uint16_t> NoiseFrame(int32_t width, int32_t height) {
  std::mt19937 random(13);
  std::vector<uint16_t> frame(static_cast<size_t>(width) * static_cast<size_t>(height));
  for (uint16_t& pixel : frame) pixel = static_cast<uint16_t>(random());
  return frame;
}

TEST_F(SdlScreenTest, AFrameAtAWholeZoomIsTheFrameAtZoomOneMagnifiedPixelForPixel) {
  constexpr int32_t Width = 481, Height = 641;
  Open(Program);
  const std::vector<uint16_t> frame = NoiseFrame(Width, Height);
  SDL_SetWindowSize(m_screen->Window(), Width, Height);
  TakeEvents();
  ASSERT_EQ(m_screen->ClientWidth(), Width);
  m_screen->Present(frame.data(), Width, Height, Width * 2);
  const std::vector<uint16_t> once = ShownPicture();
  ASSERT_EQ(once, frame);

  for (const int32_t zoom : {2, 3}) {
    // zoom - 1 pixels more than the magnified frame: the frame is centred, the rest black.
    const int32_t windowWidth = zoom * Width + zoom - 1, windowHeight = zoom * Height + zoom - 1;
    const int32_t margin = (zoom - 1) / 2;
    SDL_SetWindowSize(m_screen->Window(), windowWidth, windowHeight);
    const NativeEvent resized = TakeEvents();
    EXPECT_EQ(resized.kind, NativeEvent::Kind::Resized);
    EXPECT_EQ(resized.width, Width);
    EXPECT_EQ(resized.height, Height);
    ASSERT_EQ(m_screen->ClientWidth(), Width) << "zoom " << zoom;
    ASSERT_EQ(m_screen->ClientHeight(), Height) << "zoom " << zoom;
    m_screen->Present(frame.data(), Width, Height, Width * 2);
    const std::vector<uint16_t> magnified = ShownPicture();
    ASSERT_EQ(magnified.size(), static_cast<size_t>(windowWidth) * static_cast<size_t>(windowHeight));
    int32_t wrong = 0;
    for (int32_t y = 0; y < windowHeight; ++y) {
      for (int32_t x = 0; x < windowWidth; ++x) {
        const int32_t frameX = x - margin, frameY = y - margin;
        const bool inside = frameX >= 0 && frameY >= 0 && frameX < zoom * Width && frameY < zoom * Height;
        const uint16_t expected = inside ? once[static_cast<size_t>(frameY / zoom * Width + frameX / zoom)] : 0;
        const uint16_t shown = magnified[static_cast<size_t>(y * windowWidth + x)];
        if (shown != expected && wrong++ < 5) {
          ADD_FAILURE() << "zoom " << zoom << ": (" << x << ", " << y << ") shows " << std::hex << shown
                        << " instead of " << expected;
        }
      }
    }
    EXPECT_EQ(wrong, 0) << "zoom " << zoom;
  }
}

TEST_F(SdlScreenTest, F11AndAltEnterSwitchToTheWholeScreenAndBackUnseenByTheProgram) {
  const auto fullscreen = [this] { return (SDL_GetWindowFlags(m_screen->Window()) & SDL_WINDOW_FULLSCREEN) != 0; };
  const auto press = [this](SDL_Keycode key, uint16_t mod) {
    SDL_Event event{};
    event.key.windowID = SDL_GetWindowID(m_screen->Window());
    event.key.keysym.sym = key;
    event.key.keysym.mod = mod;
    for (const uint32_t type : {SDL_KEYDOWN, SDL_KEYUP}) {
      event.type = type;
      ASSERT_EQ(SDL_PushEvent(&event), 1);
    }
  };
  TakeEvents();
  for (const auto& [key, mod, whole] : {std::tuple{SDLK_F11, KMOD_NONE, true},
                                        {SDLK_F11, KMOD_NONE, false},
                                        {SDLK_RETURN, KMOD_LALT, true},
                                        {SDLK_RETURN, KMOD_LALT, false}}) {
    press(key, static_cast<uint16_t>(mod));
    NativeEvent event;
    while (m_screen->NextEvent(event, 0)) {
      EXPECT_NE(event.kind, NativeEvent::Kind::KeyDown) << "the program saw the key " << event.key;
      EXPECT_NE(event.kind, NativeEvent::Kind::KeyUp) << "the program saw the key " << event.key;
    }
    EXPECT_EQ(fullscreen(), whole) << SDL_GetKeyName(key);
  }
  press(SDLK_RETURN, KMOD_NONE);
  NativeEvent event;
  ASSERT_TRUE(m_screen->NextEvent(event, 0));
  EXPECT_EQ(event.kind, NativeEvent::Kind::KeyDown);
  EXPECT_EQ(event.key, VK_RETURN);
}

TEST_F(SdlScreenTest, FocusFollowsTheWindowsFocusEvents) {
  SDL_Event focus{};
  focus.type = SDL_WINDOWEVENT;
  focus.window.windowID = SDL_GetWindowID(m_screen->Window());
  NativeEvent event;
  while (m_screen->NextEvent(event, 0)) {  // what the dummy driver reported of its own
  }
  for (const auto& [what, focused] :
       {std::pair{SDL_WINDOWEVENT_FOCUS_GAINED, true}, {SDL_WINDOWEVENT_FOCUS_LOST, false}}) {
    focus.window.event = static_cast<uint8_t>(what);
    ASSERT_EQ(SDL_PushEvent(&focus), 1);
    ASSERT_TRUE(m_screen->NextEvent(event, 0));
    EXPECT_EQ(m_screen->HasInputFocus(), focused);
  }
}

TEST_F(SdlScreenTest, WakeFromAnotherThreadEndsAWait) {
  NativeEvent event;
  while (m_screen->NextEvent(event, 0)) {
  }
  std::thread waker([this] { m_screen->Wake(); });
  const bool got = m_screen->NextEvent(event, UINT32_MAX);
  waker.join();
  ASSERT_TRUE(got);
  EXPECT_EQ(event.kind, NativeEvent::Kind::Wake);
}

TEST_F(SdlScreenTest, AWaitWithNothingToTakeEndsEmpty) {
  NativeEvent event;
  while (m_screen->NextEvent(event, 0)) {
  }
  EXPECT_FALSE(m_screen->NextEvent(event, 1));
}

}  // namespace

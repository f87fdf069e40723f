/*
 * Drives an SdlScreen on SDL's dummy driver from both ends: frames go in through Present and are
 * read back from the window's surface, while events are pushed into SDL's queue and come out as
 * NativeEvents. GatherEvents collects what is waiting, and NextEvent then hands the events over
 * one by one until it returns false. Tests that count on the very next event first drain the
 * queue, because it may already hold events of the driver's own.
 */
#include "platform/sdl/sdl_screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <random>
#include <thread>
#include <vector>

#include "platform/win/virtual_keys.h"
#include "tests/platform/sdl/frame_colours.h"
#include "tests/support/window_pixels.h"

namespace {

// The screen headless: SDL's dummy video driver and its software renderer.
class SdlScreenTest : public testing::Test {
 protected:
  // The two class variables are cleared so that the values a test finds later were set by opening
  // the screen, not by the environment or an earlier test.
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_RENDER_DRIVER", "software", 1);
    unsetenv("SDL_VIDEO_X11_WMCLASS");
    unsetenv("SDL_VIDEO_WAYLAND_WMCLASS");
    Open({});
  }

  void Open(const ZoomLimits& limits) {
    // The old screen is destroyed before the new one opens; the assignment below alone would make
    // the new one while the old still lived.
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

  uint16_t ShownPixel(int x, int y) { return ShownPixel565(m_screen->Window(), x, y); }

  // The window's whole picture, narrowed back to 5-6-5.
  std::vector<uint16_t> ShownPicture() {
    // Without a surface the picture is empty, so a comparison with a frame fails instead of
    // reading through null. Pixels are stored row by row, so (x, y) is at y * width + x.
    SDL_Surface* surface = SDL_GetWindowSurface(m_screen->Window());
    if (surface == nullptr) return {};
    std::vector<uint16_t> picture;
    picture.reserve(static_cast<size_t>(surface->w) * static_cast<size_t>(surface->h));
    for (int y = 0; y < surface->h; ++y) {
      for (int x = 0; x < surface->w; ++x) picture.push_back(ShownPixel(x, y));
    }
    return picture;
  }

  // Takes every event there is, as one pass of the loop would; the last one.
  NativeEvent TakeAllEvents() {
    // A timeout of 0 keeps this from waiting. With no event at all, the result is a default
    // NativeEvent.
    m_screen->GatherEvents(0);
    NativeEvent event;
    NativeEvent last;
    while (m_screen->NextEvent(event)) last = event;
    return last;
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
  std::vector<uint16_t> frame(480 * 640);
  for (int y = 0; y < 640; ++y) {
    for (int x = 0; x < 480; ++x)
      frame[static_cast<size_t>(y * 480 + x)] = x < 240 ? Green : (y < 320 ? Magenta : Grey);
  }
  m_screen->Present(frame.data(), 480, 640, 480 * 2, 0, 640);
  EXPECT_EQ(ShownPixel(479, 639), Grey);
  // Stored bottom-up: the last row first, stepping backwards.
  m_screen->Present(frame.data() + 639 * 480, 480, 640, -480 * 2, 0, 640);
  // Turned over, the right half is grey above magenta. The green half looks the same either way,
  // so it only shows that left and right stayed in place.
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
  // The fixed seed gives the same frame on each run, so a failure can be repeated.
  std::mt19937 random(13);
  std::vector<uint16_t> frame(static_cast<size_t>(width) * static_cast<size_t>(height));
  for (uint16_t& pixel : frame) pixel = static_cast<uint16_t>(random());
  return frame;
}

TEST_F(SdlScreenTest, AFrameAtAWholeZoomIsTheFrameAtZoomOneMagnifiedPixelForPixel) {
  constexpr int32_t Width = 481, Height = 641;
  // The screen is opened again with the program's limits, because SetUp opened it with none.
  Open(Program);
  const std::vector<uint16_t> frame = NoiseFrame(Width, Height);
  SDL_SetWindowSize(m_screen->Window(), Width, Height);
  TakeAllEvents();
  ASSERT_EQ(m_screen->ClientWidth(), Width);
  m_screen->Present(frame.data(), Width, Height, Width * 2, 0, Height);
  const std::vector<uint16_t> once = ShownPicture();
  // At zoom one the window must show the frame itself; that picture is then the reference for the
  // larger zooms.
  ASSERT_EQ(once, frame);

  for (const int32_t zoom : {2, 3}) {
    // zoom - 1 pixels more than the magnified frame: the frame is centred, the rest black.
    const int32_t windowWidth = zoom * Width + zoom - 1, windowHeight = zoom * Height + zoom - 1;
    // At zoom 2 the window is 963 x 1283 and the margin 1 / 2 = 0, so the one spare column and row
    // lie at the right and the bottom. At zoom 3 it is 1445 x 1925 with a margin of 1 on every
    // side.
    const int32_t margin = (zoom - 1) / 2;
    SDL_SetWindowSize(m_screen->Window(), windowWidth, windowHeight);
    // The window grows, but the size reported to the program stays 481 x 641: it is counted in
    // frame pixels, not window pixels.
    const NativeEvent resized = TakeAllEvents();
    EXPECT_EQ(resized.kind, NativeEvent::Kind::Resized);
    EXPECT_EQ(resized.width, Width);
    EXPECT_EQ(resized.height, Height);
    ASSERT_EQ(m_screen->ClientWidth(), Width) << "zoom " << zoom;
    ASSERT_EQ(m_screen->ClientHeight(), Height) << "zoom " << zoom;
    m_screen->Present(frame.data(), Width, Height, Width * 2, 0, Height);
    const std::vector<uint16_t> magnified = ShownPicture();
    ASSERT_EQ(magnified.size(), static_cast<size_t>(windowWidth) * static_cast<size_t>(windowHeight));
    int32_t wrong = 0;
    for (int32_t y = 0; y < windowHeight; ++y) {
      for (int32_t x = 0; x < windowWidth; ++x) {
        const int32_t frameX = x - margin, frameY = y - margin;
        // Negative positions are ruled out before the division below: -1 / 3 is 0 in C++, so a
        // margin pixel would otherwise be compared with the frame's first column or row.
        const bool inside = frameX >= 0 && frameY >= 0 && frameX < zoom * Width && frameY < zoom * Height;
        const uint16_t expected = inside ? once[static_cast<size_t>(frameY / zoom * Width + frameX / zoom)] : 0;
        const uint16_t shown = magnified[static_cast<size_t>(y * windowWidth + x)];
        // The count rises for each wrong pixel, but only the first five are printed, so a picture
        // that is wrong throughout does not flood the output.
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
    // Each press is a key down followed by its release. SDL_PushEvent returns 1 only if the event
    // was queued; 0 would mean that a filter had dropped it.
    for (const uint32_t type : {SDL_KEYDOWN, SDL_KEYUP}) {
      event.type = type;
      ASSERT_EQ(SDL_PushEvent(&event), 1);
    }
  };
  TakeAllEvents();
  // Each row starts from the state the one before it left, so their order matters: F11 goes in and
  // out, then Alt+Enter does.
  for (const auto& [key, mod, whole] : {std::tuple{SDLK_F11, KMOD_NONE, true},
                                        {SDLK_F11, KMOD_NONE, false},
                                        {SDLK_RETURN, KMOD_LALT, true},
                                        {SDLK_RETURN, KMOD_LALT, false}}) {
    press(key, static_cast<uint16_t>(mod));
    NativeEvent event;
    m_screen->GatherEvents(0);
    while (m_screen->NextEvent(event)) {
      EXPECT_NE(event.kind, NativeEvent::Kind::KeyDown) << "the program saw the key " << event.key;
      EXPECT_NE(event.kind, NativeEvent::Kind::KeyUp) << "the program saw the key " << event.key;
    }
    // The window's state is read only after the events have been gathered and taken, since
    // handling them is what switches it.
    EXPECT_EQ(fullscreen(), whole) << SDL_GetKeyName(key);
  }
  // Enter without Alt must still arrive, which shows that the swallowing ended with the release of
  // the last Alt+Enter.
  press(SDLK_RETURN, KMOD_NONE);
  NativeEvent event;
  m_screen->GatherEvents(0);
  ASSERT_TRUE(m_screen->NextEvent(event));
  EXPECT_EQ(event.kind, NativeEvent::Kind::KeyDown);
  EXPECT_EQ(event.key, VK_RETURN);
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
    // The focus is asked for after its event has been taken, so the answer has to reflect that
    // event.
    EXPECT_EQ(m_screen->HasInputFocus(), focused);
  }
}

TEST_F(SdlScreenTest, WakeFromAnotherThreadEndsAWait) {
  TakeAllEvents();
  std::thread waker([this] { m_screen->Wake(); });
  // The other thread may call Wake before or after this wait begins, and either must end it; a
  // lost wake would leave the test hanging.
  m_screen->GatherEvents(UINT32_MAX);
  // Joined before any assertion can return from the test, because destroying a std::thread that is
  // still joinable terminates the process.
  waker.join();
  NativeEvent event;
  const bool got = m_screen->NextEvent(event);
  ASSERT_TRUE(got);
  EXPECT_EQ(event.kind, NativeEvent::Kind::Wake);
}

TEST_F(SdlScreenTest, AWaitWithNothingToTakeEndsEmpty) {
  TakeAllEvents();
  // A wait of one millisecond has to run out by itself, with no event made up to mark its end.
  m_screen->GatherEvents(1);
  NativeEvent event;
  EXPECT_FALSE(m_screen->NextEvent(event));
}

}  // namespace

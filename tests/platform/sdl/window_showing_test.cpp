// Showing the window on a real X server whose window manager drops requests to map a window, as
// one that is still starting does.
#include "platform/sdl/window_showing.h"

#include <gtest/gtest.h>
#include <poll.h>

#include <atomic>
#include <cstdlib>
#include <thread>

#include "tests/support/x_session.h"

// After gtest, whose declarations Xlib's macros (None, Bool, Status) would otherwise rename.
#include <SDL_syswm.h>
#include <X11/Xlib.h>

// SDL's X libraries (D-Bus among them) leave blocks at exit that the leak check cannot tell from
// the program's own; the platform tests on the dummy driver run the same code with the check on.
extern "C" const char* __lsan_default_options() { return "detect_leaks=0"; }

namespace {

// Holds the screen's redirection, as a window manager does, and carries out requests to map a
// window only after it has dropped the first `dropped` of them.
class DroppingWindowManager {
 public:
  DroppingWindowManager(const std::string& display, int dropped) : m_dropped(dropped) {
    m_display = XOpenDisplay(display.c_str());
    if (m_display == nullptr) return;
    XSelectInput(m_display, DefaultRootWindow(m_display), SubstructureRedirectMask | SubstructureNotifyMask);
    XSync(m_display, False);
    m_thread = std::thread([this] { Manage(); });
  }
  ~DroppingWindowManager() {
    m_stop = true;
    if (m_thread.joinable()) m_thread.join();
    if (m_display != nullptr) XCloseDisplay(m_display);
  }
  bool Running() const { return m_display != nullptr; }
  int Requests() const { return m_requests; }

 private:
  void Manage() {
    while (!m_stop) {
      pollfd connection{ConnectionNumber(m_display), POLLIN, 0};
      poll(&connection, 1, 20);  // a bounded wait, so that the end of the test is seen
      while (XPending(m_display) > 0) {
        XEvent event;
        XNextEvent(m_display, &event);
        if (event.type != MapRequest) continue;
        if (++m_requests > m_dropped) XMapWindow(m_display, event.xmaprequest.window);
        XFlush(m_display);
      }
    }
  }

  Display* m_display = nullptr;
  const int m_dropped;
  std::atomic<int> m_requests = 0;
  std::atomic<bool> m_stop = false;
  std::thread m_thread;
};

class WindowShowingTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(m_display.Name().empty()) << "Xvfb did not start";
    setenv("DISPLAY", m_display.Name().c_str(), 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    m_window = SDL_CreateWindow("Dropwheel", 0, 0, 120, 160, SDL_WINDOW_HIDDEN);
    ASSERT_NE(m_window, nullptr) << SDL_GetError();
  }
  void TearDown() override {
    if (m_window != nullptr) SDL_DestroyWindow(m_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  // Whether the X server has the window mapped, as seen through a connection of the test's own.
  bool MappedOnTheServer() {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(m_window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
    Display* display = XOpenDisplay(m_display.Name().c_str());
    if (display == nullptr) return false;
    XWindowAttributes attributes{};
    const bool mapped =
        XGetWindowAttributes(display, info.info.x11.window, &attributes) != 0 && attributes.map_state != IsUnmapped;
    XCloseDisplay(display);
    return mapped;
  }

  VirtualDisplay m_display;
  SDL_Window* m_window = nullptr;
};

TEST_F(WindowShowingTest, AWindowWhoseFirstMapIsDroppedIsMappedAgainAndShows) {
  DroppingWindowManager manager(m_display.Name(), 1);
  ASSERT_TRUE(manager.Running());
  EXPECT_TRUE(ShowSdlWindow(m_window, {std::chrono::milliseconds(300), 3}));
  EXPECT_EQ(manager.Requests(), 2);
  EXPECT_TRUE(MappedOnTheServer());
  EXPECT_TRUE(SDL_GetWindowFlags(m_window) & SDL_WINDOW_SHOWN);
}

// A window manager that never maps it: the start goes on after the last try, without the window.
TEST_F(WindowShowingTest, AWindowThatNeverShowsHoldsTheStartOnlyForItsTries) {
  DroppingWindowManager manager(m_display.Name(), 1000);
  ASSERT_TRUE(manager.Running());
  EXPECT_FALSE(ShowSdlWindow(m_window, {std::chrono::milliseconds(100), 3}));
  EXPECT_TRUE(WaitFor([&] { return manager.Requests() == 3; })) << manager.Requests();
  EXPECT_FALSE(MappedOnTheServer());
}

TEST_F(WindowShowingTest, WithoutAWindowManagerTheFirstMapShows) {
  EXPECT_TRUE(ShowSdlWindow(m_window, {std::chrono::milliseconds(1000), 1}));
  EXPECT_TRUE(MappedOnTheServer());
}

}  // namespace

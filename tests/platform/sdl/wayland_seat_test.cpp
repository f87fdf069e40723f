#include "platform/sdl/wayland_seat.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <wayland-server.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <string_view>
#include <thread>

#include "platform/sdl/sdl_screen.h"

namespace {

void BindSeat(wl_client* client, void* /*data*/, uint32_t version, uint32_t id) {
  wl_resource_create(client, &wl_seat_interface, static_cast<int>(version), id);
}

// A compositor that has nothing but what a test gives it: with or without an input seat. It
// answers on a socket of its own in a private runtime folder, from a thread of its own.
class BareCompositor {
 public:
  explicit BareCompositor(bool withSeat) {
    char pattern[] = "/tmp/dropwheel-wayland-XXXXXX";
    if (mkdtemp(pattern) == nullptr) return;
    m_folder = pattern;
    setenv("XDG_RUNTIME_DIR", m_folder.c_str(), 1);
    m_display = wl_display_create();
    if (withSeat) wl_global_create(m_display, &wl_seat_interface, 1, nullptr, &BindSeat);
    const char* socket = wl_display_add_socket_auto(m_display);
    if (socket != nullptr) m_socket = socket;
    m_thread = std::thread([this] {
      wl_event_loop* loop = wl_display_get_event_loop(m_display);
      while (!m_stop) {
        wl_event_loop_dispatch(loop, 20);
        wl_display_flush_clients(m_display);
      }
    });
  }

  ~BareCompositor() {
    m_stop = true;
    if (m_thread.joinable()) m_thread.join();
    if (m_display != nullptr) {
      // Clients that left after the last dispatch are still the display's to free.
      wl_display_destroy_clients(m_display);
      wl_display_destroy(m_display);
    }
    std::filesystem::remove_all(m_folder);
  }

  const std::string& Socket() const { return m_socket; }

 private:
  std::filesystem::path m_folder;
  wl_display* m_display = nullptr;
  std::string m_socket;
  std::atomic<bool> m_stop = false;
  std::thread m_thread;
};

TEST(WaylandSeatTest, TellsACompositorWithAnInputSeatFromOneWithout) {
  {
    const BareCompositor withSeat(true);
    ASSERT_FALSE(withSeat.Socket().empty());
    EXPECT_EQ(WaylandDisplayHasSeat(withSeat.Socket().c_str()), true);
  }
  {
    const BareCompositor seatless(false);
    ASSERT_FALSE(seatless.Socket().empty());
    EXPECT_EQ(WaylandDisplayHasSeat(seatless.Socket().c_str()), false);
  }
  EXPECT_EQ(WaylandDisplayHasSeat("/nonexistent/wayland-9"), std::nullopt) << "no compositor there";
}

// SDL's Wayland back end would crash starting on it: the screen does not open, and says why.
TEST(WaylandSeatTest, AScreenOnACompositorWithoutAnInputSeatDoesNotOpenAndSaysWhy) {
  const BareCompositor seatless(false);
  ASSERT_FALSE(seatless.Socket().empty());
  unsetenv("SDL_VIDEODRIVER");
  unsetenv("DISPLAY");
  setenv("WAYLAND_DISPLAY", seatless.Socket().c_str(), 1);
  NativeScreenOptions options;
  options.title = "Dropwheel";
  options.width = 480;
  options.height = 640;
  std::string error;
  EXPECT_EQ(SdlScreen::Open(options, error), nullptr);
  EXPECT_NE(error.find("no input seat"), std::string::npos) << error;
}

// Asked for Wayland first and something else after it, SDL would go on to the next driver of the
// list: Wayland, without its seat, is left out of the list and the screen opens with the next.
// Only where Wayland is all there is to try does the screen refuse.
TEST(WaylandSeatTest, ACompositorWithoutAnInputSeatGivesWayToTheNextDriverAskedFor) {
  const BareCompositor seatless(false);
  ASSERT_FALSE(seatless.Socket().empty());
  unsetenv("DISPLAY");
  setenv("WAYLAND_DISPLAY", seatless.Socket().c_str(), 1);
  setenv("SDL_RENDER_DRIVER", "software", 1);
  NativeScreenOptions options;
  options.title = "Dropwheel";
  options.width = 480;
  options.height = 640;
  for (const char* drivers : {"wayland,dummy", "Wayland,dummy", "wayland", "wayland,wayland"}) {
    SCOPED_TRACE(drivers);
    const bool onlyWayland = std::string_view(drivers).find("dummy") == std::string_view::npos;
    setenv("SDL_VIDEODRIVER", drivers, 1);
    std::string error;
    const std::unique_ptr<SdlScreen> screen = SdlScreen::Open(options, error);
    if (onlyWayland) {
      EXPECT_EQ(screen, nullptr);
      EXPECT_NE(error.find("no input seat"), std::string::npos) << error;
    } else {
      ASSERT_NE(screen, nullptr) << error;
      EXPECT_STREQ(SDL_GetCurrentVideoDriver(), "dummy");
    }
  }
  unsetenv("SDL_VIDEODRIVER");
}

}  // namespace

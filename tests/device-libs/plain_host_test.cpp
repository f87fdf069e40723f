// The navigation library in a host that does not export PostMessageW: it loads, opens and closes,
// and the wheel turns it sees go nowhere.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include "device/zev.h"
#include "loaded_library.h"
#include "sdl_host.h"
#include "wheel_event.h"

namespace {

TEST(PlainHostTest, TheNavigationLibraryWorksWithoutPostMessageW) {
  ASSERT_EQ(dlsym(RTLD_DEFAULT, "PostMessageW"), nullptr);
  const SdlHost host;
  const LoadedLibrary library(NAV_LIBRARY);
  const auto open = library.Find<PFN_ZEVNavOpen>("ZEVNavOpen");
  const auto close = library.Find<PFN_ZEVNavClose>("ZEVNavClose");
  HWND window = reinterpret_cast<HWND>(uintptr_t{0x1234});
  ASSERT_EQ(open(window, 1), 1u);
  SdlHost::Push(WheelEvent(0, 1));
  EXPECT_EQ(close(1), 1u);
}

}  // namespace

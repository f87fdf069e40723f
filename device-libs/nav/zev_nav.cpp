// The navigation library, libZEVAPI.so. Mode 1 of ZEVNavOpen asks for wheel steps as WM_NAVWHEEL
// messages; ZEVNavSetMode accepts the modes 4 and 5 the program sets on the open window, which
// change nothing here. Results: 1 for done, 0 for refused.
#include <dlfcn.h>

#include <memory>

#include "device-libs/common/zev_exports.h"
#include "device-libs/nav/nav_session.h"

namespace {

constexpr uint32_t WheelMessagesMode = 1;

// Also ended when the library is unloaded without ZEVNavClose, so that SDL is never left holding
// a watch into unloaded code.
std::unique_ptr<NavSession> g_session;

}  // namespace

uint32_t ZEVNavOpen(HWND window, uint32_t mode) {
  if (window == nullptr || mode != WheelMessagesMode) return 0;
  g_session.reset();
  // Looked up at run time, so that the library also loads into a host that has no such function.
  const auto post = reinterpret_cast<PFN_PostMessageW>(dlsym(RTLD_DEFAULT, "PostMessageW"));
  g_session = std::make_unique<NavSession>(window, post);
  return 1;
}

uint32_t ZEVNavSetMode(HWND window, uint32_t mode) {
  const bool known = mode == 4 || mode == 5;
  return g_session && window == g_session->Window() && known ? 1 : 0;
}

uint32_t ZEVNavClose(uint32_t) {
  if (!g_session) return 0;
  g_session.reset();
  return 1;
}

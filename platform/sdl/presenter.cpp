#include "platform/sdl/presenter.h"

#include <SDL_syswm.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string_view>

namespace {

// A render node is the graphics processor's device for programs that only draw.
bool HasRenderNode() {
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", error)) {
    if (entry.path().filename().string().starts_with("renderD")) return true;
  }
  return false;
}

}  // namespace

RowsToCopy ChooseRowsToCopy(const FramePixels& frame, bool whole, int32_t changedTop, int32_t changedBottom) {
  if (whole) return {0, frame.height};
  return {std::max(changedTop, 0), std::min(changedBottom, frame.height)};
}

bool HasAcceleratedGraphics(SDL_Window* window) {
  if (const char* software = std::getenv("LIBGL_ALWAYS_SOFTWARE");
      software != nullptr && *software != '\0' && std::string_view(software) != "0") {
    return false;
  }
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info)) return false;
  switch (info.subsystem) {
#if defined(SDL_VIDEO_DRIVER_X11)
    case SDL_SYSWM_X11: {
      // An X server that hands the graphics processor to its clients offers DRI; one that cannot
      // (Xvfb, a server on a plain frame buffer) leaves OpenGL to a software rasteriser.
      int opcode = 0;
      int event = 0;
      int error = 0;
      return HasRenderNode() && (XQueryExtension(info.info.x11.display, "DRI3", &opcode, &event, &error) ||
                                 XQueryExtension(info.info.x11.display, "DRI2", &opcode, &event, &error));
    }
#endif
    case SDL_SYSWM_WAYLAND: return HasRenderNode();
    default: return false;
  }
}

std::unique_ptr<Presenter> OpenCheaperPresenter(bool accelerated, const PresenterOpener& openTexture,
                                                const PresenterOpener& openSurface) {
  const PresenterOpener& first = accelerated ? openTexture : openSurface;
  const PresenterOpener& second = accelerated ? openSurface : openTexture;
  if (std::unique_ptr<Presenter> presenter = first()) return presenter;
  return second();
}

std::unique_ptr<Presenter> OpenPresenter(SDL_Window* window) {
  return OpenCheaperPresenter(
      HasAcceleratedGraphics(window), [window] { return OpenTexturePresenter(window); },
      [window] { return OpenSurfacePresenter(window); });
}

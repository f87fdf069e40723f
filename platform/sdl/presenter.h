#pragma once

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/win/scaling.h"

// A finished frame in RGB 5-6-5: the top row at `top`, each row `step` bytes after the one above
// it (negative for pictures stored bottom-up).
struct FramePixels {
  const uint16_t* top = nullptr;
  std::ptrdiff_t step = 0;
  int32_t width = 0;
  int32_t height = 0;

  const uint16_t* Row(int32_t y) const {
    return reinterpret_cast<const uint16_t*>(reinterpret_cast<const uint8_t*>(top) + y * step);
  }
};

// The rows of a frame that a presentation copies: every row when the whole frame is due (the
// window's picture was lost, or its size or scaling changed), else the changed rows
// [changedTop, changedBottom) as far as the frame has them. Empty (top >= bottom) when none is.
struct RowsToCopy {
  int32_t top = 0;
  int32_t bottom = 0;
  bool IsEmpty() const { return top >= bottom; }
};
RowsToCopy ChooseRowsToCopy(const FramePixels& frame, bool whole, int32_t changedTop, int32_t changedBottom);

// Puts frames into the native window, magnified by `scale` with every frame pixel a sharp square
// at (offsetX, offsetY), the margins around it black.
class Presenter {
 public:
  virtual ~Presenter() = default;

  // Shows the frame. Only rows [changedTop, changedBottom) differ from the frame shown last, and
  // only those are copied, unless the window's picture was lost or its size or scaling changed:
  // then the whole frame is.
  virtual void Present(const FramePixels& frame, int32_t changedTop, int32_t changedBottom, const Scaling& scaling) = 0;
  // Shows again what was shown last, which the window system has lost (an uncovered window).
  virtual void Refresh() = 0;
};

// The window's own pixels, which SDL keeps in shared memory with the X server where it can: the
// cheapest way to show a picture without a graphics processor. Null when the window has none.
std::unique_ptr<Presenter> OpenSurfacePresenter(SDL_Window* window);
// One of SDL's renderers with a streaming texture, scaled on the graphics processor. Null, with
// SDL's reason in SDL_GetError, when no renderer can be made.
std::unique_ptr<Presenter> OpenTexturePresenter(SDL_Window* window);

// Whether the machine draws for this window with a graphics processor. Without one, SDL's
// accelerated renderers run a software rasteriser (threads and tens of megabytes of code
// generation) only to copy one picture, which the window's own surface does for a fraction.
bool HasAcceleratedGraphics(SDL_Window* window);

// The cheaper of the two for this machine: a renderer where a graphics processor draws, the
// window's surface otherwise; the other one when the chosen one cannot be made.
std::unique_ptr<Presenter> OpenPresenter(SDL_Window* window);

using PresenterOpener = std::function<std::unique_ptr<Presenter>()>;
// OpenPresenter's choice, given whether a graphics processor draws and how to open each: the
// texture first when it does, the surface first when it does not, and the other when the first
// cannot be made. Null when neither can.
std::unique_ptr<Presenter> OpenCheaperPresenter(bool accelerated, const PresenterOpener& openTexture,
                                                const PresenterOpener& openSurface);

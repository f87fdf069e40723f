// Frames into the window's own surface: each changed 5-6-5 row widened to the surface's 32-bit
// format and magnified by repeating pixels and rows, then only the rectangle of the changed rows
// handed to the window system.
#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

#include "platform/sdl/presenter.h"

namespace {

// 5-6-5 values into a 32-bit format, each field widened by repeating its top bits. Every field
// lies wholly in one byte of the value except green, whose widened form is still the OR of a part
// from each byte, so two tables of 256 entries cover all 65536 values.
class PixelWidener {
 public:
  explicit PixelWidener(const SDL_PixelFormat& format) {
    const auto place = [&format](uint32_t red, uint32_t green, uint32_t blue) {
      return (red >> format.Rloss) << format.Rshift | (green >> format.Gloss) << format.Gshift |
             (blue >> format.Bloss) << format.Bshift;
    };
    for (uint32_t byte = 0; byte < 256; ++byte) {
      const uint32_t red = byte >> 3;       // high byte: red, and green's top three bits
      const uint32_t greenHigh = byte & 7;  // green bits 5..3
      const uint32_t greenLow = byte >> 5;  // low byte: green bits 2..0, and blue
      const uint32_t blue = byte & 31;
      m_high[byte] = place(red << 3 | red >> 2, greenHigh << 5 | greenHigh >> 1, 0) | format.Amask;
      m_low[byte] = place(0, greenLow << 2, blue << 3 | blue >> 2);
    }
  }
  uint32_t operator()(uint16_t value) const { return m_high[value >> 8] | m_low[value & 0xFF]; }

 private:
  std::array<uint32_t, 256> m_high{};
  std::array<uint32_t, 256> m_low{};
};

class SurfacePresenter : public Presenter {
 public:
  SurfacePresenter(SDL_Window* window, const SDL_PixelFormat& format) : m_window(window), m_widen(format) {}

  void Present(const FramePixels& frame, int32_t changedTop, int32_t changedBottom, const Scaling& scaling) override {
    SDL_Surface* surface = SDL_GetWindowSurface(m_window);
    if (surface == nullptr || surface->format->BytesPerPixel != 4 || frame.width <= 0 || frame.height <= 0) return;
    const bool whole = m_lost || surface != m_surface || surface->w != m_surfaceWidth ||
                       surface->h != m_surfaceHeight || frame.width != m_frameWidth || frame.height != m_frameHeight ||
                       scaling.scale != m_scale || scaling.offsetX != m_offsetX || scaling.offsetY != m_offsetY;
    if (whole) SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
    const RowsToCopy rows = ChooseRowsToCopy(frame, whole, changedTop, changedBottom);
    if (rows.IsEmpty()) return;
    Remember(surface, frame, scaling);

    const int32_t scale = std::max(scaling.scale, 1);
    // Only what lies on the surface is drawn: a window smaller than the magnified frame cuts it.
    const int32_t columns = std::clamp((surface->w - scaling.offsetX) / scale, 0, frame.width);
    const int32_t lastRow = std::clamp((surface->h - scaling.offsetY) / scale, 0, frame.height);
    const int32_t top = rows.top;
    const int32_t bottom = std::min(rows.bottom, lastRow);
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return;
    for (int32_t y = top; y < bottom; ++y) DrawRow(surface, frame.Row(y), columns, y, scaling);
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    if (whole) {
      SDL_UpdateWindowSurface(m_window);
    } else if (top < bottom) {
      const SDL_Rect changed{scaling.offsetX, scaling.offsetY + top * scale, columns * scale, (bottom - top) * scale};
      SDL_UpdateWindowSurfaceRects(m_window, &changed, 1);
    }
  }

  void Refresh() override {
    if (m_surface != nullptr && SDL_GetWindowSurface(m_window) == m_surface) {
      SDL_UpdateWindowSurface(m_window);
    } else {
      m_lost = true;
    }
  }

 private:
  void Remember(SDL_Surface* surface, const FramePixels& frame, const Scaling& scaling) {
    m_lost = false;
    m_surface = surface;
    m_surfaceWidth = surface->w;
    m_surfaceHeight = surface->h;
    m_frameWidth = frame.width;
    m_frameHeight = frame.height;
    m_scale = scaling.scale;
    m_offsetX = scaling.offsetX;
    m_offsetY = scaling.offsetY;
  }

  // Frame row y as `scale` rows of the surface, each pixel `scale` pixels wide.
  void DrawRow(SDL_Surface* surface, const uint16_t* from, int32_t columns, int32_t y, const Scaling& scaling) {
    const int32_t scale = std::max(scaling.scale, 1);
    auto* pixels = static_cast<uint8_t*>(surface->pixels);
    const auto rowAt = [&](int32_t surfaceY) {
      return reinterpret_cast<uint32_t*>(pixels + std::ptrdiff_t{surfaceY} * surface->pitch) + scaling.offsetX;
    };
    const int32_t firstY = scaling.offsetY + y * scale;
    uint32_t* to = rowAt(firstY);
    if (scale == 1) {
      for (int32_t x = 0; x < columns; ++x) to[x] = m_widen(from[x]);
      return;
    }
    for (int32_t x = 0; x < columns; ++x) std::fill_n(to + std::ptrdiff_t{x} * scale, scale, m_widen(from[x]));
    const std::size_t bytes = static_cast<std::size_t>(columns) * static_cast<std::size_t>(scale) * 4;
    for (int32_t k = 1; k < scale; ++k) std::memcpy(rowAt(firstY + k), to, bytes);
  }

  SDL_Window* m_window;
  PixelWidener m_widen;
  bool m_lost = true;
  SDL_Surface* m_surface = nullptr;
  int32_t m_surfaceWidth = 0;
  int32_t m_surfaceHeight = 0;
  int32_t m_frameWidth = 0;
  int32_t m_frameHeight = 0;
  int32_t m_scale = 0;
  int32_t m_offsetX = 0;
  int32_t m_offsetY = 0;
};

}  // namespace

std::unique_ptr<Presenter> OpenSurfacePresenter(SDL_Window* window) {
  // The window's own pixels, not a texture of a renderer that SDL would otherwise put beneath them.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SDL_Surface* surface = SDL_GetWindowSurface(window);
  if (surface == nullptr || surface->format->BytesPerPixel != 4) return nullptr;
  return std::make_unique<SurfacePresenter>(window, *surface->format);
}

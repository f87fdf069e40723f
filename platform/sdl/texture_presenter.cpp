// Frames through one of SDL's renderers: the changed rows into a streaming texture in RGB 5-6-5,
// which the renderer then draws magnified, with nearest-pixel sampling, over a black window.
#include <cstring>

#include "platform/sdl/presenter.h"

namespace {

// Owns the renderer it is given and the texture made from it, which goes first when both are
// destroyed. The texture keeps the last frame's pixels between calls, so a presentation need
// upload only the changed rows.
class TexturePresenter : public Presenter {
 public:
  explicit TexturePresenter(SDL_Renderer* renderer) : m_renderer(renderer) {}
  ~TexturePresenter() override {
    if (m_texture != nullptr) SDL_DestroyTexture(m_texture);
    SDL_DestroyRenderer(m_renderer);
  }
  TexturePresenter(const TexturePresenter&) = delete;
  TexturePresenter& operator=(const TexturePresenter&) = delete;

  void Present(const FramePixels& frame, int32_t changedTop, int32_t changedBottom, const Scaling& scaling) override {
    if (frame.width <= 0 || frame.height <= 0) return;
    const bool whole = m_texture == nullptr || frame.width != m_width || frame.height != m_height || m_lost ||
                       scaling.scale != m_scale || scaling.offsetX != m_target.x || scaling.offsetY != m_target.y;
    // A change of scale or offset alone keeps the existing texture; a new frame size replaces it,
    // and its pixels must then all be uploaded.
    if (whole && !EnsureTexture(frame.width, frame.height)) return;
    const RowsToCopy rows = ChooseRowsToCopy(frame, whole, changedTop, changedBottom);
    if (rows.IsEmpty()) return;
    // Rows 10 to 14 exclusive lock an area 4 rows high at y 10. The lock is for writing only, so
    // every row in it must be filled.
    const SDL_Rect area{0, rows.top, frame.width, rows.bottom - rows.top};
    void* texels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(m_texture, &area, &texels, &pitch) != 0) return;
    auto* to = static_cast<uint8_t*>(texels);
    // Row by row, because the texture's pitch may exceed the two bytes per pixel copied and the
    // frame's step may be negative.
    for (int32_t y = rows.top; y < rows.bottom; ++y, to += pitch)
      std::memcpy(to, frame.Row(y), static_cast<std::size_t>(frame.width) * 2);
    SDL_UnlockTexture(m_texture);
    // Also remembers the offsets that the next call compares. A 240x320 frame at scale 2 fills
    // 480x640.
    m_target = {scaling.offsetX, scaling.offsetY, frame.width * scaling.scale, frame.height * scaling.scale};
    m_scale = scaling.scale;
    m_lost = false;
    Draw();
  }

  void Refresh() override {
    if (m_texture != nullptr && !m_lost) Draw();
  }

 private:
  bool EnsureTexture(int32_t width, int32_t height) {
    if (m_texture != nullptr && width == m_width && height == m_height) return true;
    if (m_texture != nullptr) SDL_DestroyTexture(m_texture);
    m_texture = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_RGB565, SDL_TEXTUREACCESS_STREAMING, width, height);
    // A failed creation leaves no texture, so the next Present tries again.
    m_width = m_texture != nullptr ? width : 0;
    m_height = m_texture != nullptr ? height : 0;
    if (m_texture != nullptr) SDL_SetTextureScaleMode(m_texture, SDL_ScaleModeNearest);
    return m_texture != nullptr;
  }

  // A renderer's window keeps nothing from one presentation to the next: every one is drawn whole.
  void Draw() {
    // The copy covers only m_target, so this clearing is what blackens the margins.
    SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 255);
    SDL_RenderClear(m_renderer);
    SDL_RenderCopy(m_renderer, m_texture, nullptr, &m_target);
    SDL_RenderPresent(m_renderer);
  }

  SDL_Renderer* m_renderer;
  SDL_Texture* m_texture = nullptr;
  int32_t m_width = 0;
  int32_t m_height = 0;
  SDL_Rect m_target{};
  int32_t m_scale = 0;
  bool m_lost = true;
};

}  // namespace

std::unique_ptr<Presenter> OpenTexturePresenter(SDL_Window* window) {
  // Index -1 lets SDL pick the first driver that suits the flags.
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, 0);
  if (renderer == nullptr) return nullptr;
  return std::make_unique<TexturePresenter>(renderer);
}

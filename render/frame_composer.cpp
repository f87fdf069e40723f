#include "render/frame_composer.h"

#include "game/game_state.h"
#include "render/background_cache.h"

namespace {

constexpr uint16_t PictureId = 132;
constexpr uint16_t BarId = 133;
constexpr uint16_t NextMaskId = 141;
constexpr uint16_t NextFrameId = 142;

// The portrait picture is the middle of the landscape one, cut to 3 : 4.
constexpr int32_t PortraitAspectWidth = 480;
constexpr int32_t PortraitAspectHeight = 640;

// Brings a client-sized 16-bit surface to the client's new size, its old picture stretched over
// it. One that has that size already is left as it is, which is what resizing would give without
// the copying; an empty one (a client of no size had none) is made afresh, where resizing could
// only fail.
void FitToClient(CDibSurface& surface, int32_t width, int32_t height) {
  const BITMAP& current = surface.Description();
  if (current.bmWidth == width && current.bmHeight == height) return;
  if (surface.IsEmpty()) {
    surface.Create(width, height, 1, 16, nullptr);
  } else {
    surface.Resize(width, height, 1, 16, nullptr);
  }
}

}  // namespace

FrameComposer::FrameComposer(ClientSizeReader readClientSize, BitmapLookup findBitmap)
    : m_readClientSize(std::move(readClientSize)), m_findBitmap(std::move(findBitmap)) {
  CreateGreyPens(m_greyPens);
  const LOGFONT font = TextFontDescription();
  m_font.CreateFontIndirect(&font);
}

FrameComposer::~FrameComposer() { m_backBuffer.m_dc.SelectObject(m_pOldFont); }

void FrameComposer::InitialSetup() {
  const ClientSize size = m_readClientSize();
  m_landscape = size.width < size.height ? 0 : 1;
  m_clientWidth = size.width;
  m_clientHeight = size.height;
  m_backBuffer.Create(size.width, size.height, 1, 16, nullptr);
  m_pOldFont = m_backBuffer.m_dc.SelectObject(&m_font);
  m_background.Create(size.width, size.height, 1, 16, nullptr);
  m_wholeWipeDue = true;
  // The cache has just been made blank, whatever it was last built for: build it at the next frame.
  g_bgLastState = -1;
  BuildTiles(m_tiles);

  m_picture.LoadFromResource(PictureId, m_findBitmap);
  m_picturePortrait.LoadFromResource(PictureId, m_findBitmap);
  const BITMAP& picture = m_picture.Description();
  const int32_t cropWidth = picture.bmHeight * PortraitAspectWidth / PortraitAspectHeight;
  const int32_t left = picture.bmWidth / 2 - cropWidth / 2;
  m_picturePortrait.Crop(left, 0, left + cropWidth - 1, picture.bmHeight - 1);

  m_nextFrame.LoadFromResource(NextFrameId, m_findBitmap);
  m_nextMask.LoadFromResource(NextMaskId, m_findBitmap);
  m_bar.LoadFromResource(BarId, m_findBitmap);
}

void FrameComposer::UpdateLayout() {
  const ClientSize size = m_readClientSize();
  m_clientWidth = size.width;
  m_clientHeight = size.height;
  const bool portrait = size.width < size.height;
  const BITMAP& current = m_backBuffer.Description();
  if (portrait == (m_landscape != 0) || size.width != current.bmWidth || size.height != current.bmHeight) {
    m_backBuffer.m_dc.SelectObject(m_pOldFont);
    FitToClient(m_backBuffer, size.width, size.height);
    m_pOldFont = m_backBuffer.m_dc.SelectObject(&m_font);
    m_wholeWipeDue = true;
  }
  const ScreenLayout layout = ComputeLayout(size.width, size.height);
  m_cellSize = layout.cellSize;
  m_boardX = layout.boardX;
  m_boardY = layout.boardY;
  m_landscape = layout.landscape;
  m_panelX = layout.panelX;
  m_panelY = layout.panelY;
  m_nextX = layout.nextX;
  m_nextY = layout.nextY;
}

void FrameComposer::UpdateBackground(int32_t state) {
  const bool sameGeometry =
      m_clientWidth == g_bgLastWidth && m_clientHeight == g_bgLastHeight && m_landscape == g_bgLastLandscape;
  if (sameGeometry && state == g_bgLastState) return;
  if (!sameGeometry) FitToClient(m_background, m_clientWidth, m_clientHeight);

  const CDibSurface& picture = m_landscape != 0 ? m_picture : m_picturePortrait;
  if (picture.IsEmpty()) {
    // Without the picture the cache starts black, so that a frame drawn before does not linger.
    m_background.m_dc.FillSolidRect(0, 0, m_clientWidth, m_clientHeight, RGB(0, 0, 0));
  } else {
    m_background.m_dc.StretchBlt(0, 0, m_clientWidth, m_clientHeight, &picture.m_dc, 0, 0,
                                 picture.Description().bmWidth, picture.Description().bmHeight, SRCCOPY);
  }
  if (state != GAME_UNINIT && state != GAME_IDLE) DrawBoardFrame(m_background);
  m_wholeWipeDue = true;

  g_bgLastState = state;
  g_bgLastWidth = m_clientWidth;
  g_bgLastHeight = m_clientHeight;
  g_bgLastLandscape = m_landscape;
}

// A bevel one cell wide: black at its outer and inner edges, rising by 32 a ring to grey 224.
void FrameComposer::DrawBoardFrame(CDibSurface& surface) {
  for (int32_t ring = 0; ring < m_cellSize; ++ring) {
    int32_t pen = GreyPenCount - 1;
    if (ring < GreyPenCount) {
      pen = ring;
    } else if (ring >= m_cellSize - GreyPenCount) {
      pen = m_cellSize - 1 - ring;
    }
    surface.m_dc.SelectObject(&m_greyPens[static_cast<std::size_t>(pen)]);
    surface.DrawOutline(m_boardX + ring, m_boardY + ring, m_boardX + FrameColumns * m_cellSize - ring,
                        m_boardY + FrameRows * m_cellSize - ring);
  }
}

ScreenLayout FrameComposer::Layout() const {
  return ScreenLayout{m_clientWidth, m_clientHeight, m_landscape, m_cellSize, m_boardX,
                      m_boardY,      m_panelX,       m_panelY,    m_nextX,    m_nextY};
}

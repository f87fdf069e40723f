/*
 * Lays the picture for the current orientation over the background surface, or black without one,
 * then draws the well's bevel on top. UpdateBackground compares m_layout and the state with the
 * values of the last build, so the layout must be brought up to date first.
 * FrameComposer::InitialSetup shares these values and changes the stored state to force a build.
 */
#include "render/background_cache.h"

#include "game/game_state.h"
#include "render/frame_composer.h"

int32_t g_bgLastState = 0;
int32_t g_bgLastWidth = 0;
int32_t g_bgLastHeight = 0;
int32_t g_bgLastLandscape = -1;

void ForgetBackgroundCache() {
  g_bgLastState = 0;
  g_bgLastWidth = 0;
  g_bgLastHeight = 0;
  g_bgLastLandscape = -1;
}

void FrameComposer::UpdateBackground(int32_t state) {
  const bool sameGeometry = m_layout.clientWidth == g_bgLastWidth && m_layout.clientHeight == g_bgLastHeight &&
                            m_layout.landscape == g_bgLastLandscape;
  if (sameGeometry && state == g_bgLastState) return;
  // The old pixels stretched here do not last: the fill or the picture below covers the whole
  // client area.
  if (!sameGeometry) FitToClient(m_background, m_layout.clientWidth, m_layout.clientHeight);

  const CDibSurface& picture = m_layout.landscape != 0 ? m_picture : m_picturePortrait;
  if (picture.IsEmpty()) {
    // Without the picture the cache starts black, so that a frame drawn before does not linger.
    m_background.m_dc.FillSolidRect(0, 0, m_layout.clientWidth, m_layout.clientHeight, RGB(0, 0, 0));
  } else {
    m_background.m_dc.StretchBlt(0, 0, m_layout.clientWidth, m_layout.clientHeight, &picture.m_dc, 0, 0,
                                 picture.Description().bmWidth, picture.Description().bmHeight, SRCCOPY);
  }
  // The frame becomes part of the cached pixels, so only laying the picture afresh takes it away
  // again.
  if (state != GAME_UNINIT && state != GAME_IDLE) DrawBoardFrame(m_background);
  m_wholeWipeDue = true;
  ++m_backgroundBuild;

  g_bgLastState = state;
  g_bgLastWidth = m_layout.clientWidth;
  g_bgLastHeight = m_layout.clientHeight;
  g_bgLastLandscape = m_layout.landscape;
}

// A bevel one cell wide: black at its outer and inner edges, rising by 32 a ring to grey 224.
void FrameComposer::DrawBoardFrame(CDibSurface& surface) {
  for (int32_t ring = 0; ring < m_layout.cellSize; ++ring) {
    // With 8 pens and a cell of 20, rings 0 to 7 take pens 0 to 7, rings 8 to 11 keep pen 7, and
    // rings 12 to 19 go back from 7 to 0.
    int32_t pen = GreyPenCount - 1;
    if (ring < GreyPenCount) {
      pen = ring;
    } else if (ring >= m_layout.cellSize - GreyPenCount) {
      pen = m_layout.cellSize - 1 - ring;
    }
    surface.m_dc.SelectObject(&m_greyPens[static_cast<std::size_t>(pen)]);
    surface.DrawOutline(m_layout.boardX + ring, m_layout.boardY + ring,
                        m_layout.boardX + FrameColumns * m_layout.cellSize - ring,
                        m_layout.boardY + FrameRows * m_layout.cellSize - ring);
  }
}

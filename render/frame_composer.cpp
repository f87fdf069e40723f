/*
 * Prepares the surfaces, pictures and tiles that frames are composed from, and keeps them fitting
 * the client. The constructor makes only pens and font; InitialSetup creates the surfaces, so it
 * comes before drawing. UpdateLayout then refits the back buffer and recomputes m_layout, which
 * UpdateBackground later follows. A new size or tile pattern makes kept pixels stale, so both ask
 * for a whole wipe and empty the panel memo.
 */
#include "render/frame_composer.h"

#include "render/background_cache.h"

namespace {

constexpr uint16_t PictureId = 132;
constexpr uint16_t BarId = 133;
constexpr uint16_t NextMaskId = 141;
constexpr uint16_t NextFrameId = 142;

// The portrait picture is the middle of the landscape one, cut to 3 : 4.
constexpr int32_t PortraitAspectWidth = 480;
constexpr int32_t PortraitAspectHeight = 640;

}  // namespace

FrameComposer::FrameComposer(ClientSizeReader readClientSize, BitmapLookup findBitmap)
    : m_readClientSize(std::move(readClientSize)), m_findBitmap(std::move(findBitmap)) {
  CreateGreyPens(m_greyPens);
  const LOGFONT font = TextFontDescription();
  m_font.CreateFontIndirect(&font);
}

// Takes m_font out of the context before the members are destroyed, so that the font is not
// deleted while selected.
FrameComposer::~FrameComposer() { m_backBuffer.m_dc.SelectObject(m_pOldFont); }

void FrameComposer::InitialSetup() {
  const ClientSize size = m_readClientSize();
  m_layout.landscape = size.width < size.height ? 0 : 1;
  m_layout.clientWidth = size.width;
  m_layout.clientHeight = size.height;
  m_backBuffer.Create(size.width, size.height, 1, 16, nullptr);
  // Must follow Create, which drops whatever was selected into the context.
  m_pOldFont = m_backBuffer.m_dc.SelectObject(&m_font);
  m_background.Create(size.width, size.height, 1, 16, nullptr);
  m_wholeWipeDue = true;
  m_panelGround = PanelGround::Other;  // a new back buffer holds no background yet
  // The cache has just been made blank, whatever it was last built for: build it at the next frame.
  g_bgLastState = -1;
  BuildTiles(m_tiles);
  m_marks.Load(m_findBitmap);
  PrepareCells();
  m_wellRows.ForgetShown();

  m_picture.LoadFromResource(PictureId, m_findBitmap);
  m_picturePortrait.LoadFromResource(PictureId, m_findBitmap);
  const BITMAP& picture = m_picture.Description();
  // A 640 by 480 picture gives a width of 480 * 480 / 640 = 360 and a left edge of 320 - 180 =
  // 140. Crop's corners are inclusive, so columns 140 to 499 stay.
  const int32_t cropWidth = picture.bmHeight * PortraitAspectWidth / PortraitAspectHeight;
  const int32_t left = picture.bmWidth / 2 - cropWidth / 2;
  m_picturePortrait.Crop(left, 0, left + cropWidth - 1, picture.bmHeight - 1);

  m_nextFrame.LoadFromResource(NextFrameId, m_findBitmap);
  m_nextMask.LoadFromResource(NextMaskId, m_findBitmap);
  m_bar.LoadFromResource(BarId, m_findBitmap);
  // m_layout holds only size and orientation so far, so the panel's place comes from a full layout
  // computed here.
  const RECT panel = PanelArea(ComputeLayout(size.width, size.height));
  m_panelMemo.Create(panel.right - panel.left, panel.bottom - panel.top);
}

void FrameComposer::SetTilePatterns(TilePatterns patterns) {
  if (patterns == m_patterns) return;
  m_patterns = patterns;
  PrepareCells();
  // The kept rows and panel show the tiles as they were.
  m_wholeWipeDue = true;
  m_panelMemo.Forget();
}

void FrameComposer::PrepareCells() {
  PrepareCellTiles(m_tiles, PortraitCellSize, m_portraitCells);
  PrepareCellTiles(m_tiles, LandscapeCellSize, m_landscapeCells);
  PrepareCellTiles(m_tiles, NextCellSize, m_nextCells);
  // The cells were just prepared anew from the plain tiles, so stopping here leaves them without
  // marks.
  if (m_patterns == TilePatterns::Off) return;
  m_marks.Draw(m_portraitCells, PortraitCellSize);
  m_marks.Draw(m_landscapeCells, LandscapeCellSize);
  m_marks.Draw(m_nextCells, NextCellSize);
}

void FrameComposer::UpdateLayout() {
  const ClientSize size = m_readClientSize();
  const bool portrait = size.width < size.height;
  const BITMAP& current = m_backBuffer.Description();
  // The first comparison is true when the orientation flipped: portrait now but landscape before,
  // or the reverse.
  if (portrait == (m_layout.landscape != 0) || size.width != current.bmWidth || size.height != current.bmHeight) {
    // Refitting can renew the context, so the font comes out first and goes back in afterwards,
    // with m_pOldFont taken from the context as it is then.
    m_backBuffer.m_dc.SelectObject(m_pOldFont);
    FitToClient(m_backBuffer, size.width, size.height);
    m_pOldFont = m_backBuffer.m_dc.SelectObject(&m_font);
    m_wholeWipeDue = true;
    m_panelMemo.Forget();  // kept from a back buffer that is gone
  }
  m_layout = ComputeLayout(size.width, size.height);
}

#pragma once

#include <array>
#include <cstdint>
#include <functional>

#include "game/piece.h"
#include "platform/gdi/font.h"
#include "platform/gdi/pen.h"
#include "render/dib_surface.h"
#include "render/drawn_areas.h"
#include "render/panel_memo.h"
#include "render/pens_and_font.h"
#include "render/screen_layout.h"
#include "render/tile_marks.h"
#include "render/tiles.h"
#include "render/well_rows.h"

// Reads the window's client size as it is now.
using ClientSizeReader = std::function<ClientSize()>;

// The view's drawing: its surfaces, tiles, pens and font, the layout, the background cache, and
// the routines that compose a frame into the back buffer. The windowed view and the headless
// player both own one and call it from the tick; a full frame is RedrawAll, DrawBoard,
// DrawNextPiece and DrawPanel, a background frame RedrawAll alone. Composing allocates nothing.
// A later frame that would draw a row of the well the same leaves that row in the back buffer, and
// the panel drawn last is kept whole and copied into a later frame that would draw it the same:
// the picture is the one drawing it gives.
class FrameComposer {
 public:
  // Creates the eight grey pens, then the font.
  FrameComposer(ClientSizeReader readClientSize, BitmapLookup findBitmap);
  // Puts the back buffer's previous font back, then destroys pens, font, tiles and surfaces in
  // the reverse order of their making.
  ~FrameComposer();
  FrameComposer(const FrameComposer&) = delete;
  FrameComposer& operator=(const FrameComposer&) = delete;

  // The drawing set-up of every initial update: client size and orientation, back buffer with the
  // font selected, background cache, tiles and their marks, and the four pictures loaded and prepared.
  void InitialSetup();
  // Whether the cell tiles carry their colours' marks; Off, the phone's look, until set. Takes
  // effect from the next frame on, also when the tiles are built already.
  void SetTilePatterns(TilePatterns patterns);
  TilePatterns Patterns() const { return m_patterns; }

  // Refreshes the layout, brings the background cache up to date for the game state, and copies
  // it into the back buffer, wiping the previous frame.
  void RedrawAll(int32_t state);
  void DrawBoard();  // every occupied cell of the program's well as its tile
  void DrawNextPiece(const Piece& piece);
  void DrawPanel(int32_t level, int32_t score);  // level and score on their bars, and the NEXT frame
  // A blinking message: transparent, in colour, one line centred at the top of rect.
  void DrawMessage(const wchar_t* text, COLORREF colour, const RECT& rect);

  // The last composed frame, for presentation. Kept rows of the well that the frame did not draw
  // again are wiped first, which is why reading the frame may still write to it.
  const CDibSurface& BackBuffer() const;
  const CDibSurface& Background() const { return m_background; }
  // The layout as the last composition stored it.
  const ScreenLayout& Layout() const { return m_layout; }

 private:
  void UpdateLayout();
  // The cell tiles made anew from the tiles, marked when the patterns are on.
  void PrepareCells();
  void UpdateBackground(int32_t state);
  void DrawBoardFrame(CDibSurface& surface);
  // The well's cells, inside its frame.
  static RECT WellArea(const ScreenLayout& layout);
  // The bars with their texts and the NEXT box: all that DrawPanel draws, and the next piece.
  static RECT PanelArea(const ScreenLayout& layout);
  // Every drawing but the well's rows goes through here before drawing into `area`: kept rows the
  // frame has not drawn are wiped first, and rows drawn over are no longer kept as shown.
  void NoteDrawing(const RECT& area);

  ClientSizeReader m_readClientSize;
  BitmapLookup m_findBitmap;

  ScreenLayout m_layout;  // as the last composition stored it
  // Both mutable for BackBuffer(), which completes the frame by wiping the rows it left pending.
  mutable CDibSurface m_backBuffer;
  CDibSurface m_picture;
  CDibSurface m_picturePortrait;
  CDibSurface m_background;
  CDibSurface m_nextFrame;
  CDibSurface m_nextMask;
  CDibSurface m_bar;
  std::array<CDibSurface, TileCount> m_tiles;
  // The tiles at the well's cell size in each orientation and at the NEXT box's, made with the
  // tiles, so that a frame only copies them.
  std::array<CDibSurface, TileCount> m_portraitCells;
  std::array<CDibSurface, TileCount> m_landscapeCells;
  std::array<CDibSurface, TileCount> m_nextCells;
  TileMarks m_marks;
  TilePatterns m_patterns = TilePatterns::Off;
  CFont m_font;
  CFont* m_pOldFont = nullptr;
  std::array<CPen, GreyPenCount> m_greyPens;
  // What the drawing routines drew over the background since the back buffer was last wiped, and
  // whether the next wipe must copy the whole background (a new back buffer or background).
  DrawnAreas m_drawn;
  bool m_wholeWipeDue = true;
  // Counts the builds of the background cache, so that a kept panel knows what lay beneath it.
  uint64_t m_backgroundBuild = 0;
  // What the panel's area holds since the last wipe: the background alone, the background with
  // m_nextPieceDrawn over it, or anything else.
  enum class PanelGround { Background, NextPiece, Other };
  PanelGround m_panelGround = PanelGround::Other;
  Piece m_nextPieceDrawn;
  PanelMemo m_panelMemo;
  mutable WellRows m_wellRows;
};

#pragma once

#include <array>
#include <cstdint>
#include <functional>

#include "game/piece.h"
#include "platform/gdi/font.h"
#include "platform/gdi/pen.h"
#include "render/dib_surface.h"
#include "render/drawn_areas.h"
#include "render/pens_and_font.h"
#include "render/screen_layout.h"
#include "render/tiles.h"

// Reads the window's client size as it is now.
using ClientSizeReader = std::function<ClientSize()>;

// The view's drawing: its surfaces, tiles, pens and font, the layout, the background cache, and
// the routines that compose a frame into the back buffer. The windowed view and the headless
// player both own one and call it from the tick; a full frame is RedrawAll, DrawBoard,
// DrawNextPiece and DrawPanel, a background frame RedrawAll alone. Composing allocates nothing.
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
  // font selected, background cache, tiles, and the four pictures loaded and prepared.
  void InitialSetup();

  // Refreshes the layout, brings the background cache up to date for the game state, and copies
  // it into the back buffer, wiping the previous frame.
  void RedrawAll(int32_t state);
  void DrawBoard();  // every occupied cell of the program's well as its tile
  void DrawNextPiece(const Piece& piece);
  void DrawPanel(int32_t level, int32_t score);  // level and score on their bars, and the NEXT frame
  // A blinking message: transparent, in colour, one line centred at the top of rect.
  void DrawMessage(const wchar_t* text, COLORREF colour, const RECT& rect);

  // The last composed frame, for presentation.
  const CDibSurface& BackBuffer() const { return m_backBuffer; }
  const CDibSurface& Background() const { return m_background; }
  // The layout as the last composition stored it.
  const ScreenLayout& Layout() const { return m_layout; }

 private:
  void UpdateLayout();
  void UpdateBackground(int32_t state);
  void DrawBoardFrame(CDibSurface& surface);

  ClientSizeReader m_readClientSize;
  BitmapLookup m_findBitmap;

  ScreenLayout m_layout;  // as the last composition stored it
  CDibSurface m_backBuffer;
  CDibSurface m_picture;
  CDibSurface m_picturePortrait;
  CDibSurface m_background;
  CDibSurface m_nextFrame;
  CDibSurface m_nextMask;
  CDibSurface m_bar;
  std::array<CDibSurface, TileCount> m_tiles;
  CFont m_font;
  CFont* m_pOldFont = nullptr;
  std::array<CPen, GreyPenCount> m_greyPens;
  // What the drawing routines drew over the background since the back buffer was last wiped, and
  // whether the next wipe must copy the whole background (a new back buffer or background).
  DrawnAreas m_drawn;
  bool m_wholeWipeDue = true;
};

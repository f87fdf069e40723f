#pragma once

#include <cstdint>

#include "game/piece.h"
#include "platform/gdi/gdi_types.h"
#include "render/dib_surface.h"
#include "render/screen_layout.h"

// The panel and the NEXT box as the panel's drawing last left them, so that a frame that would
// draw exactly the same copies them instead of drawing the texts and masking the box again. That
// drawing reads only what lies beneath it, and the back buffer there is the background, with at
// most the next piece drawn over it: the copy is exact while the layout, the background, that
// piece and the two numbers are the ones it was kept for.
class PanelMemo {
 public:
  struct Key {
    ScreenLayout layout;
    uint64_t background = 0;  // which build of the background cache lies beneath
    bool hasNextPiece = false;
    Piece nextPiece;
    int32_t level = 0;
    int32_t score = 0;

    bool operator==(const Key&) const = default;
  };

  // Made with the view's surfaces, for an area of this size, so that keeping allocates nothing.
  void Create(int32_t width, int32_t height);
  void Forget() { m_kept = false; }

  // Copies what was kept for key into the area of `to`; false, copying nothing, when nothing was.
  bool CopyTo(CDC& to, const RECT& area, const Key& key) const;
  // Keeps what the area of `from` shows now, drawn for key.
  void Keep(const CDC& from, const RECT& area, const Key& key);

 private:
  CDibSurface m_surface;
  Key m_key;
  bool m_kept = false;
};

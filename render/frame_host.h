#pragma once

#include <cstdint>
#include <utility>

#include "game/host.h"
#include "render/frame_composer.h"

// The game's host as far as drawing goes, shared by the windowed view and the headless player:
// the tick's drawing calls and its questions about the layout go to the frame composer this owns.
// The owner answers the rest: the state, invalidation, the foreground and the sensor.
class FrameHost : public GameHost {
 public:
  FrameHost(ClientSizeReader readClientSize, BitmapLookup findBitmap)
      : m_frame(std::move(readClientSize), std::move(findBitmap)) {}

  const FrameComposer& Frame() const { return m_frame; }
  // The player's choice of how pieces look, from the next frame on.
  void SetTilePatterns(TilePatterns patterns) { m_frame.SetTilePatterns(patterns); }

  void RedrawAll() override { m_frame.RedrawAll(State()); }
  void DrawBoard() override { m_frame.DrawBoard(); }
  void DrawNextPiece(const Piece& piece) override { m_frame.DrawNextPiece(piece); }
  void DrawPanel(int32_t level, int32_t score) override { m_frame.DrawPanel(level, score); }
  void DrawMessage(const wchar_t* text, TextColour colour, const TextRect& rect) override {
    m_frame.DrawMessage(text, colour, RECT{rect.left, rect.top, rect.right, rect.bottom});
  }
  int32_t ClientWidth() override { return m_frame.Layout().clientWidth; }
  int32_t ClientHeight() override { return m_frame.Layout().clientHeight; }
  bool IsLandscape() override { return m_frame.Layout().landscape != 0; }

 protected:
  FrameComposer m_frame;
};

#pragma once

#include <cstdint>

#include "game/game_fields.h"
#include "game/host.h"
#include "render/frame_composer.h"

// The headless player's stand-in for the view's window: a client size, a foreground flag and a
// tilt sensor that the script sets, and the view's frame composition, run whenever the tick asks.
class SimHost : public GameHost {
 public:
  SimHost(int32_t& state, const GameFields& game, int32_t clientWidth, int32_t clientHeight);

  // What the script changes.
  void SetClientSize(int32_t width, int32_t height);
  void SetForeground(bool foreground) { m_foreground = foreground; }
  void SetTilt(TiltSample sample) { m_tilt = sample; }
  void SetBridge(bool present) { m_bridge = present; }

  // The drawing set-up of the view's initial update.
  void InitialSetup() { m_frame.InitialSetup(); }
  const FrameComposer& Frame() const { return m_frame; }

  int32_t& State() override { return m_state; }
  void RedrawAll() override { m_frame.RedrawAll(m_state); }
  void DrawBoard() override { m_frame.DrawBoard(); }
  void DrawNextPiece(const Piece& piece) override { m_frame.DrawNextPiece(piece); }
  void DrawPanel() override { m_frame.DrawPanel(m_game.m_level, m_game.m_score); }
  void DrawMessage(const wchar_t* text, TextColour colour, const TextRect& rect) override {
    m_frame.DrawMessage(text, colour, RECT{rect.left, rect.top, rect.right, rect.bottom});
  }
  void Invalidate() override {}
  bool IsFrameForeground() override { return m_foreground; }
  int32_t ClientWidth() override { return m_frame.Layout().clientWidth; }
  int32_t ClientHeight() override { return m_frame.Layout().clientHeight; }
  bool IsLandscape() override { return m_frame.Layout().landscape != 0; }
  bool HasBridge() override { return m_bridge; }
  TiltSample ReadSensor() override { return m_tilt; }

 private:
  int32_t& m_state;
  const GameFields& m_game;
  int32_t m_windowWidth;  // the client size as the window has it now
  int32_t m_windowHeight;
  bool m_foreground = true;
  bool m_bridge = false;
  TiltSample m_tilt{};
  FrameComposer m_frame;
};

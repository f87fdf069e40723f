#pragma once

#include <cstdint>

#include "game/host.h"

// The headless player's stand-in for the view's window: a client size, a foreground flag and a
// tilt sensor that the script sets, and a layout refreshed whenever the tick composes a frame.
class SimHost : public GameHost {
 public:
  SimHost(int32_t& state, int32_t clientWidth, int32_t clientHeight);

  // What the script changes.
  void SetClientSize(int32_t width, int32_t height);
  void SetForeground(bool foreground) { m_foreground = foreground; }
  void SetTilt(TiltSample sample) { m_tilt = sample; }
  void SetBridge(bool present) { m_bridge = present; }

  // The view's initial update reads the client rectangle and the orientation.
  void ReadClientRect();

  int32_t& State() override { return m_state; }
  void RedrawAll() override;
  void DrawBoard() override {}
  void DrawNextPiece(const Piece&) override {}
  void DrawPanel() override {}
  void DrawMessage(const wchar_t*, TextColour, const TextRect&) override {}
  void Invalidate() override {}
  bool IsFrameForeground() override { return m_foreground; }
  int32_t ClientWidth() override { return m_clientWidth; }
  int32_t ClientHeight() override { return m_clientHeight; }
  bool IsLandscape() override { return m_landscape != 0; }
  bool HasBridge() override { return m_bridge; }
  TiltSample ReadSensor() override { return m_tilt; }

 private:
  int32_t& m_state;
  int32_t m_windowWidth;  // the client size as the window has it now
  int32_t m_windowHeight;
  int32_t m_clientWidth = 0;  // the client size as the layout last stored it
  int32_t m_clientHeight = 0;
  int32_t m_landscape = 0;
  bool m_foreground = true;
  bool m_bridge = false;
  TiltSample m_tilt{};
};

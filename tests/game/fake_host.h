#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "game/board.h"
#include "game/dropwheel_game.h"
#include "game/game_state.h"
#include "game/host.h"

// A host that records what the tick asked of it, one letter per call: R RedrawAll, B DrawBoard,
// N DrawNextPiece, P DrawPanel, M DrawMessage, I Invalidate. A full frame is "RBNP". The sounds it
// was handed are kept apart, each with the tick counter of its moment.
class FakeHost : public GameHost {
 public:
  int32_t state = GAME_IDLE;
  bool foreground = true;
  bool bridge = false;
  bool landscape = false;
  TiltSample tilt{};
  bool tiltSource = false;
  int32_t width = 480;
  int32_t height = 588;
  std::string calls;
  std::vector<std::pair<int32_t, SoundCue>> cues;
  std::wstring lastMessage;
  TextColour lastColour = 0;
  TextRect lastRect{};

  int32_t& State() override { return state; }
  void RedrawAll() override { calls += 'R'; }
  void DrawBoard() override { calls += 'B'; }
  void DrawNextPiece(const Piece&) override { calls += 'N'; }
  void DrawPanel(int32_t, int32_t) override { calls += 'P'; }
  void DrawMessage(const wchar_t* text, TextColour colour, const TextRect& rect) override {
    calls += 'M';
    lastMessage = text;
    lastColour = colour;
    lastRect = rect;
  }
  void Invalidate() override { calls += 'I'; }
  bool IsFrameForeground() override { return foreground; }
  int32_t ClientWidth() override { return width; }
  int32_t ClientHeight() override { return height; }
  bool IsLandscape() override { return landscape; }
  bool HasBridge() override { return bridge; }
  TiltSample ReadSensor() override { return tilt; }
  bool HasTiltSource() override { return tiltSource; }
  void PlayCue(SoundCue cue) override { cues.emplace_back(g_tickCounter, cue); }
};

// Fills the given rows of the well completely with the stored value 1.
inline void FillRows(std::initializer_list<int> rows) {
  for (int row : rows)
    for (int column = 0; column < BoardColumns; ++column) g_board.At(column, row) = 1;
}

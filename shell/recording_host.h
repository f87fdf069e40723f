#pragma once

#include "game/host.h"
#include "render/frame_composer.h"
#include "shell/replay_recorder.h"

// The game's host with the recording in between: every call goes on to the view's host unchanged,
// and what the game read from outside the game (the focus, the tilt) is written to the recording
// on the way back, before the tick that read it is.
class RecordingHost : public GameHost {
 public:
  RecordingHost(GameHost& view, ReplayRecorder& recorder) : m_view(view), m_recorder(recorder) {}

  int32_t& State() override { return m_view.State(); }
  void RedrawAll() override { m_view.RedrawAll(); }
  void DrawBoard() override { m_view.DrawBoard(); }
  void DrawNextPiece(const Piece& piece) override { m_view.DrawNextPiece(piece); }
  void DrawPanel(int32_t level, int32_t score) override { m_view.DrawPanel(level, score); }
  void DrawMessage(const wchar_t* text, TextColour colour, const TextRect& rect) override {
    m_view.DrawMessage(text, colour, rect);
  }
  void Invalidate() override { m_view.Invalidate(); }
  int32_t ClientWidth() override { return m_view.ClientWidth(); }
  int32_t ClientHeight() override { return m_view.ClientHeight(); }
  bool IsLandscape() override { return m_view.IsLandscape(); }
  bool HasBridge() override { return m_view.HasBridge(); }
  bool HasTiltSource() override { return m_view.HasTiltSource(); }
  void PlayCue(SoundCue cue) override { m_view.PlayCue(cue); }

  bool IsFrameForeground() override;
  TiltSample ReadSensor() override;

 private:
  GameHost& m_view;
  ReplayRecorder& m_recorder;
};

// The client-size reader of the view's frame with the recording in between: each size it reads
// is written to the recording (the recorder keeps only changes).
ClientSizeReader RecordingClientSizeReader(ClientSizeReader read, ReplayRecorder& recorder);

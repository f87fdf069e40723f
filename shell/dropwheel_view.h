#pragma once

#include <cstdint>

#include "device/bridge.h"
#include "game/dropwheel_game.h"
#include "persist/saved_game.h"
#include "platform/fw/view.h"
#include "render/frame_host.h"
#include "shell/dropwheel_doc.h"
#include "shell/recording_host.h"
#include "shell/touch_gestures.h"

// The window the game is shown in, and the game's owner: the game in progress, the drawing, the
// link to the device bridge and the 25 ms timer that drives the tick. A finger or the mouse on
// it plays as the keys do: a tap turns the piece (or resumes), a drag moves it, a flick drops it.
class CDropwheelView : public CView, private FrameHost {
 public:
  CDropwheelView();

  CDropwheelDoc* GetDocument() const;
  const CRuntimeClass* GetRuntimeClass() const override;
  const MessageMap* GetMessageMap() const override;
  BOOL PreCreateWindow(CREATESTRUCTW& cs) override;
  void OnInitialUpdate() override;
  void OnDraw(CDC* pDC) override;

  virtual void OnTimer(UINT_PTR nIDEvent);
  virtual BOOL OnEraseBkgnd(CDC* pDC);

  // Keeps a running or paused game in the saved-game file, once, on whichever way out comes
  // first: the view's window going (Exit, the window's close, a closing signal) or an abrupt end
  // of the process. A failure is one line on standard error and, when mayAsk and no closing
  // signal asked, a message box that offers to try again or to close without saving (see
  // SaveWithRetryDialogue). False when the game was lost.
  bool SaveAtClose(bool mayAsk);
  // Writes the game as the close does (see SaveGameInProgress), without asking, and plays on: for a
  // program that may be ended without a close. False when it could not be written.
  bool KeepGame();

  const DropwheelGame& Game() const { return m_game; }
  using FrameHost::Frame;

  CDeviceBridge* m_pBridge = nullptr;

 private:
  SavedGame SavedGameOfDocument(const CDropwheelDoc& doc) const;
  void OnDestroy();
  void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
  void OnCmdLeft();
  void OnCmdRight();
  void OnCmdDown();
  void OnCmdEnter();
  void OnCmdRotate();
  void OnCmdPause();
  void OnLButtonDown(UINT nFlags, int x, int y);
  void OnMouseMove(UINT nFlags, int x, int y);
  void OnLButtonUp(UINT nFlags, int x, int y);
  // Each step as the command of the key it stands for, so that it acts where that key would.
  void ApplyGesture(const GestureSteps& steps);

  int32_t& State() override;
  void Invalidate() override;
  bool IsFrameForeground() override;
  bool HasBridge() override;
  TiltSample ReadSensor() override;
  bool HasTiltSource() override;
  void PlayCue(SoundCue cue) override;

  RecordingHost m_recordingHost;  // the game's host: this view, with --record's recording in between
  DropwheelGame m_game;
  TouchGestures m_gestures;
  int32_t m_noState = GAME_UNINIT;  // the state seen while there is no document
  bool m_bClosed = false;           // SaveAtClose has run
  bool m_bTiltSource = false;       // the sensor's last reading came from a source
};

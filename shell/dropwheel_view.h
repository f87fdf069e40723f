#pragma once

#include <cstdint>

#include "device/bridge.h"
#include "platform/fw/view.h"
#include "session/game_session.h"
#include "shell/dropwheel_doc.h"
#include "shell/touch_gestures.h"

// The window the game is shown in: it hands its document's session the framework's messages (the
// initial update, the 25 ms timer, the keys' commands, a finger's gestures and the close) and is
// the session's window: its size, the focus, the device bridge, the clock, the paint and the
// sounds. A finger or the mouse on it plays as the keys do: a tap turns the piece (or resumes), a
// drag moves it, a flick drops it.
class CDropwheelView : public CView, private SessionWindow {
 public:
  ~CDropwheelView() override;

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
  // Writes the game as the close does, without asking, and plays on: for a program that may be
  // ended without a close. False when it could not be written.
  bool KeepGame();

  const DropwheelGame& Game() const { return GetDocument()->Session().Game(); }
  const FrameComposer& Frame() const { return GetDocument()->Session().Frame(); }

  CDeviceBridge* m_pBridge = nullptr;

 private:
  void OnDestroy();
  void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
  // The command of one of the game's keys (GameKeys), with its row's index.
  template <std::size_t Row>
  void OnKeyCommand() {
    Press(GameKeys[Row].id);
  }
  template <std::size_t... Rows>
  static constexpr auto KeyCommandEntries(std::index_sequence<Rows...>);
  void Press(GameKeyId key);
  void OnLButtonDown(UINT nFlags, int x, int y);
  void OnMouseMove(UINT nFlags, int x, int y);
  void OnLButtonUp(UINT nFlags, int x, int y);
  // Each step as the command of the key it stands for, so that it acts where that key would.
  void ApplyGesture(const GestureSteps& steps);

  ClientSize ClientSizeNow() override;
  bool IsFrameForeground() override;
  bool HasDevices() override { return m_pBridge != nullptr; }
  TiltSample ReadSensor() override;
  bool HasTiltSource() override;
  uint32_t Clock() override;
  void Invalidate() override;
  void KeepScreenOn(bool on) override;
  void PlayCue(SoundCue cue) override;

  TouchGestures m_gestures;
  bool m_bClosed = false;      // SaveAtClose has run
  bool m_bTiltSource = false;  // the sensor's last reading came from a source
};

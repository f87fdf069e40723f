#pragma once

#include "device/bridge.h"
#include "game/host.h"
#include "game/play.h"
#include "platform/fw/view.h"
#include "render/frame_composer.h"
#include "shell/dropwheel_doc.h"

class CDropwheelApp;

// The window the game is shown in, and the game's owner: the game in progress, the drawing, the
// link to the device bridge and the 25 ms timer that drives the tick.
class CDropwheelView : public CView, private GameHost {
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
  // of the process. A failure is one line on standard error and, when mayAsk, a message box that
  // offers to try again or to close without saving. False when the game was lost.
  bool SaveAtClose(bool mayAsk);

  const DropwheelGame& Game() const { return m_game; }
  const FrameComposer& Frame() const { return m_frame; }

  CDropwheelApp* m_pApp = nullptr;
  CDeviceBridge* m_pBridge = nullptr;

 private:
  void OnDestroy();
  void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
  void OnCmdLeft();
  void OnCmdRight();
  void OnCmdDown();
  void OnCmdEnter();
  void OnCmdRotate();

  int32_t& State() override;
  void RedrawAll() override;
  void DrawBoard() override;
  void DrawNextPiece(const Piece& piece) override;
  void DrawPanel() override;
  void DrawMessage(const wchar_t* text, TextColour colour, const TextRect& rect) override;
  void Invalidate() override;
  bool IsFrameForeground() override;
  int32_t ClientWidth() override;
  int32_t ClientHeight() override;
  bool IsLandscape() override;
  bool HasBridge() override;
  TiltSample ReadSensor() override;

  FrameComposer m_frame;
  DropwheelGame m_game;
  int32_t m_noState = GAME_UNINIT;  // the state seen while there is no document
  bool m_bClosed = false;           // SaveAtClose has run
};

// The view's gestures: a finger (or the mouse) pressed, dragged and released on the game, played
// as the keys' commands.
#include "shell/dropwheel_view.h"

#include "game/tap.h"
#include "platform/win/tick_count.h"

void CDropwheelView::OnLButtonDown(UINT, int x, int y) {
  // A stroke that leaves the view still belongs to it until it ends.
  SetCapture(m_hWnd);
  m_gestures.Press(x, y, GetTickCount(), m_frame.Layout().cellSize);
}

void CDropwheelView::OnMouseMove(UINT, int x, int y) { ApplyGesture(m_gestures.Move(x, y, GetTickCount())); }

void CDropwheelView::OnLButtonUp(UINT, int x, int y) {
  ReleaseCapture();
  ApplyGesture(m_gestures.Release(x, y, GetTickCount()));
}

void CDropwheelView::ApplyGesture(const GestureSteps& steps) {
  for (int32_t i = 0; i < steps.columns; ++i) OnCmdRight();
  for (int32_t i = 0; i > steps.columns; --i) OnCmdLeft();
  for (int32_t i = 0; i < steps.rows; ++i) OnCmdDown();
  if (steps.tap) KeyOfTap(State()) == TapKey::Up ? OnCmdRotate() : OnCmdEnter();
  if (steps.flick) OnCmdEnter();
}

// The view's gestures: a finger (or the mouse) pressed, dragged and released on the game, played
// as the keys' commands.
#include "game/tap.h"
#include "platform/win/tick_count.h"
#include "shell/dropwheel_view.h"

void CDropwheelView::OnLButtonDown(UINT, int x, int y) {
  // A stroke that leaves the view still belongs to it until it ends.
  SetCapture(m_hWnd);
  m_gestures.Press(x, y, GetTickCount(), Frame().Layout().cellSize);
}

void CDropwheelView::OnMouseMove(UINT, int x, int y) { ApplyGesture(m_gestures.Move(x, y, GetTickCount())); }

void CDropwheelView::OnLButtonUp(UINT, int x, int y) {
  ReleaseCapture();
  ApplyGesture(m_gestures.Release(x, y, GetTickCount()));
}

void CDropwheelView::ApplyGesture(const GestureSteps& steps) {
  for (int32_t i = 0; i < steps.columns; ++i) Press(GameKeyId::Right);
  for (int32_t i = 0; i > steps.columns; --i) Press(GameKeyId::Left);
  for (int32_t i = 0; i < steps.rows; ++i) Press(GameKeyId::Down);
  const int32_t state = GetDocument() != nullptr ? GetDocument()->Session().State() : GAME_UNINIT;
  if (steps.tap) Press(KeyOfTap(state) == TapKey::Up ? GameKeyId::Up : GameKeyId::Enter);
  if (steps.flick) Press(GameKeyId::Enter);
}

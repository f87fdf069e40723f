/*
 * Runs a template-based dialog as a modal window and paints its items itself instead of making
 * child windows for them. DoModal resets the state, disables the owner, creates the window and
 * stays in the modal loop until EndDialog sets m_ended. Mouse and keyboard presses both become
 * WM_COMMAND messages to the dialog, which the message map takes to OnOK or OnCancel for the
 * standard ids. Hit testing, arrow keys and painting share the rectangles cached by ItemRects, and
 * an item's index in the template is also its index in those rectangles and in the highlight
 * flags.
 */
#include "platform/fw/dialog.h"

#include <array>
#include <cstdlib>
#include <utility>

#include "platform/fw/icon_drawing.h"
#include "platform/fw/modal_loop.h"
#include "platform/fw/paint_dc.h"
#include "platform/fw/ui_style.h"
#include "platform/fw/win_app.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window.h"

namespace {

bool IsButton(const DialogItemTemplate& item) { return item.kind == DialogItemTemplate::Kind::PushButton; }

// Right and bottom edges are outside, so two rectangles that touch never both contain a point.
bool Contains(const RECT& rect, int32_t x, int32_t y) {
  return x >= rect.left && y >= rect.top && x < rect.right && y < rect.bottom;
}

constexpr int32_t IconSize = 48;

}  // namespace

// m_titleHeight is computed from m_units, so m_units must stay declared before it in the class.
CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd)
    : m_nIDTemplate(nIDTemplate),
      m_pParentWnd(pParentWnd),
      m_units(DialogBaseUnits::Of(ui_style::Font())),
      m_titleHeight(m_units.y + 16) {}

// The id 0 tells DoModal to keep this template rather than load one from the resources.
CDialog::CDialog(DialogTemplate dialog, CWnd* pParentWnd) : CDialog(0, pParentWnd) { m_template = std::move(dialog); }

// IDCANCEL and WM_CLOSE share OnCancel, so both ways of dismissing the dialog reach the same
// virtual method, including a derived class's override.
const MessageMap* CDialog::GetMessageMap() const {
  static constexpr std::array entries{
      ::OnCommand<&CDialog::OnOK>(IDOK),
      ::OnCommand<&CDialog::OnCancel>(IDCANCEL),
      OnMessage<&CDialog::OnCancel>(WM_CLOSE),
      OnMessage<&CDialog::OnPaint>(WM_PAINT),
      OnMessage<&CDialog::OnLButtonDown>(WM_LBUTTONDOWN),
      OnMessage<&CDialog::OnLButtonUp>(WM_LBUTTONUP),
  };
  static const MessageMap map{CWnd::GetMessageMap(), entries};
  return &map;
}

int CDialog::DoModal() {
  if (m_nIDTemplate != 0) {
    std::optional<DialogTemplate> dialog = AfxGetResourceSource().LoadDialog(m_nIDTemplate);
    if (!dialog) return -1;
    m_template = std::move(*dialog);
  }
  m_ended = false;
  // This stays the result when the window cannot be created, because EndDialog then never replaces
  // it.
  m_nModalResult = -1;
  m_pressed.reset();
  m_focus.reset();
  // The first button with a tab stop has the focus, as the dialog manager gives it.
  for (size_t i = 0; i < m_template.items.size(); ++i) {
    if (IsButton(m_template.items[i]) && m_template.items[i].tabStop) {
      m_focus = i;
      break;
    }
  }
  m_itemRects.clear();
  m_laidOutFor = {};
  // Sized before OnInitDialog runs, since HighlightDlgItem may be called there and indexes this
  // vector without a check.
  m_itemHighlighted.assign(m_template.items.size(), false);

  CWnd* owner = m_pParentWnd != nullptr ? m_pParentWnd : AfxGetMainWnd();
  const HWND ownerHandle = owner != nullptr ? owner->m_hWnd : nullptr;
  const HWND previousFocus = GetFocus();
  // An owner that was already disabled, for instance by an outer dialog, must not be enabled when
  // this one ends.
  const bool ownerWasEnabled = ownerHandle != nullptr && ::IsWindowEnabled(ownerHandle);
  if (ownerWasEnabled) ::EnableWindow(ownerHandle, FALSE);
  if (CreateEx(nullptr, 0, 0, CW_USEDEFAULT, CW_USEDEFAULT)) {
    // Runs while the window exists but is not yet shown, so texts and highlights set here are in
    // place at the first paint.
    OnInitDialog();
    ShowWindow(SW_SHOW);
    SetActiveWindow(m_hWnd);
    SetFocus();
    RunModalLoop(*this, m_ended);
  }
  if (ownerWasEnabled) ::EnableWindow(ownerHandle, TRUE);
  // The owner or the earlier focus window may have been destroyed while the loop ran, hence the
  // IsWindow checks.
  if (ownerHandle != nullptr && ::IsWindow(ownerHandle)) SetActiveWindow(ownerHandle);
  if (previousFocus != nullptr && ::IsWindow(previousFocus)) ::SetFocus(previousFocus);
  DestroyWindow();
  return m_nModalResult;
}

BOOL CDialog::OnInitDialog() { return TRUE; }

// Only records the result and raises the flag; the window lives on until DoModal destroys it after
// the loop. If called twice, the later result counts.
void CDialog::EndDialog(int nResult) {
  m_nModalResult = nResult;
  m_ended = true;
}

void CDialog::SetDlgItemTextW(int nID, const wchar_t* text) {
  for (DialogItemTemplate& item : m_template.items) {
    if (item.id == nID) item.text = text;
  }
  m_itemRects.clear();  // a new text may need another height
  Invalidate(FALSE);
}

void CDialog::HighlightDlgItem(int nID, bool highlight) {
  for (size_t i = 0; i < m_template.items.size(); ++i) {
    if (m_template.items[i].id == nID) m_itemHighlighted[i] = highlight;
  }
  Invalidate(FALSE);
}

void CDialog::OnOK() { EndDialog(IDOK); }
void CDialog::OnCancel() { EndDialog(IDCANCEL); }

// Every key-down for the dialog's own window is reported as handled, even one that does nothing
// here, so it is not processed further as ordinary input.
BOOL CDialog::PreTranslateMessage(MSG* pMsg) {
  if (pMsg->message != WM_KEYDOWN || pMsg->hwnd != m_hWnd) return FALSE;
  switch (pMsg->wParam) {
    case VK_RETURN: SendMessage(WM_COMMAND, m_focus ? static_cast<WPARAM>(m_template.items[*m_focus].id) : IDOK); break;
    case VK_ESCAPE: SendMessage(WM_COMMAND, IDCANCEL); break;
    case VK_TAB: MoveFocus(1); break;
    case VK_RIGHT: MoveFocusToward(1, 0); break;
    case VK_DOWN: MoveFocusToward(0, 1); break;
    case VK_LEFT: MoveFocusToward(-1, 0); break;
    case VK_UP: MoveFocusToward(0, -1); break;
    default: break;
  }
  return TRUE;
}

void CDialog::MoveFocus(int step) {
  std::vector<size_t> buttons;
  for (size_t i = 0; i < m_template.items.size(); ++i) {
    if (IsButton(m_template.items[i])) buttons.push_back(i);
  }
  if (buttons.empty()) return;
  size_t at = 0;
  while (m_focus && at < buttons.size() && buttons[at] != *m_focus) ++at;
  if (!m_focus || at == buttons.size()) {
    m_focus = buttons.front();
  } else {
    const int count = static_cast<int>(buttons.size());
    // Adding count keeps the sum from going negative for a step of -1: with three buttons, going
    // back from 0 gives (0 + 3 - 1) % 3 = 2, and going on from 2 gives 0.
    m_focus = buttons[static_cast<size_t>((static_cast<int>(at) + count + step) % count)];
  }
  Invalidate(FALSE);
}

void CDialog::MoveFocusToward(int across, int down) {
  if (!m_focus) {
    MoveFocus(1);
    return;
  }
  const std::vector<RECT>& rects = ItemRects();
  const RECT& from = rects[*m_focus];
  const auto middle = [](int32_t a, int32_t b) { return (a + b) / 2; };
  // Down and Up go to the nearest row of buttons that way, and in it to the button nearest across;
  // Right and Left stay on the focused button's row.
  std::optional<size_t> best;
  std::pair<int32_t, int32_t> bestDistance{};
  for (size_t i = 0; i < m_template.items.size(); ++i) {
    if (i == *m_focus || !IsButton(m_template.items[i])) continue;
    const RECT& to = rects[i];
    // For Left and Right down is 0, so this is 0 for each candidate and only the distance across
    // decides.
    const int32_t rowsAway = (to.top - from.top) * down;
    const int32_t acrossAway = middle(to.left, to.right) - middle(from.left, from.right);
    // Rows are judged by vertical overlap, so buttons of slightly different top or height still
    // count as side by side.
    const bool sameRow = to.top < from.bottom && to.bottom > from.top;
    const bool thatWay = down != 0 ? rowsAway > 0 && !sameRow : sameRow && acrossAway * across > 0;
    if (!thatWay) continue;
    // Pairs compare by rows first, then across: going down, (30, 10) beats (30, 100), and both
    // beat (60, 0). On a tie the earlier item stays.
    const std::pair<int32_t, int32_t> distance{rowsAway, std::abs(acrossAway)};
    if (!best || distance < bestDistance) {
      best = i;
      bestDistance = distance;
    }
  }
  // At the edge, the focus goes on to the next button in order (or the one before), as Tab does.
  if (!best) {
    // One of the two is always 0, so the sum is 1 for Right and Down and -1 for Left and Up.
    MoveFocus(across + down);
    return;
  }
  m_focus = best;
  Invalidate(FALSE);
}

RECT CDialog::CaptionOkRect() const {
  RECT client;
  GetClientRect(&client);
  return {client.right - 64, 6, client.right - 8, m_titleHeight - 6};
}

std::vector<RECT> CDialog::LayOut(const RECT& client) {
  std::vector<RECT> rects = LayOutItems(m_template, m_units, m_titleHeight);
  // Fitting comes second because it widens and pushes down rectangles that already exist, and it
  // needs a created font to measure the text.
  if (ui_style::Font().IsCreated()) FitStaticTexts(m_template, ui_style::Font(), client.right, rects);
  return rects;
}

const std::vector<RECT>& CDialog::ItemRects() {
  RECT client;
  GetClientRect(&client);
  // SetDlgItemTextW empties the cache, and the size mismatch then forces a new layout. The
  // returned reference shows new values after the next layout, so don't keep it across calls.
  if (m_itemRects.size() != m_template.items.size() || client.right != m_laidOutFor.right ||
      client.bottom != m_laidOutFor.bottom) {
    m_itemRects = LayOut(client);
    m_laidOutFor = client;
  }
  return m_itemRects;
}

std::optional<size_t> CDialog::ButtonAt(int32_t x, int32_t y) {
  // Tested first, so the title bar's button wins over an item that overlaps it.
  if (m_template.captionOkButton && Contains(CaptionOkRect(), x, y)) return CaptionOk;
  const std::vector<RECT>& rects = ItemRects();
  for (size_t i = 0; i < rects.size(); ++i) {
    if (IsButton(m_template.items[i]) && Contains(rects[i], x, y)) return i;
  }
  return std::nullopt;
}

void CDialog::Press(size_t button) {
  // CaptionOk is SIZE_MAX, not an item index, so it must be turned into IDOK before the items are
  // indexed.
  SendMessage(WM_COMMAND, button == CaptionOk ? IDOK : static_cast<WPARAM>(m_template.items[button].id));
}

void CDialog::OnLButtonDown(UINT, int x, int y) {
  m_pressed = ButtonAt(x, y);
  if (!m_pressed) return;
  // CaptionOk must not get into m_focus, which the Enter and arrow keys use to index the items.
  if (*m_pressed != CaptionOk) m_focus = m_pressed;
  SetCapture(m_hWnd);
  Invalidate(FALSE);
}

void CDialog::OnLButtonUp(UINT, int x, int y) {
  const std::optional<size_t> pressed = std::exchange(m_pressed, std::nullopt);
  ReleaseCapture();
  Invalidate(FALSE);
  // A press counts only when released over the button it began on; sliding off first cancels it.
  if (pressed && ButtonAt(x, y) == pressed) Press(*pressed);
}

void CDialog::OnPaint() {
  CPaintDC dc(this);
  RECT client;
  GetClientRect(&client);
  const int32_t x0 = dc.OriginX();
  const int32_t y0 = dc.OriginY();
  auto shifted = [&](const RECT& r) { return RECT{r.left + x0, r.top + y0, r.right + x0, r.bottom + y0}; };

  dc.FillSolidRect(x0, y0, client.right, client.bottom, ui_style::WindowColour);
  dc.FillSolidRect(x0, y0, client.right, m_titleHeight, ui_style::TitleColour);
  // Ending 72 pixels from the right leaves an 8 pixel gap before the OK button, which starts at
  // 64.
  ui_style::DrawLabel(dc, m_template.title.c_str(), shifted({8, 0, client.right - 72, m_titleHeight}),
                      ui_style::BarTextColour, false);
  if (m_template.captionOkButton) {
    const RECT ok = shifted(CaptionOkRect());
    if (m_pressed == CaptionOk)
      dc.FillSolidRect(ok.left, ok.top, ok.right - ok.left, ok.bottom - ok.top, ui_style::BarPressedColour);
    ui_style::DrawFrame(dc, ok, ui_style::BarTextColour);
    ui_style::DrawLabel(dc, L"ok", ok, ui_style::BarTextColour, true);
  }
  const std::vector<RECT>& rects = ItemRects();
  for (size_t i = 0; i < m_template.items.size(); ++i) {
    const DialogItemTemplate& item = m_template.items[i];
    const RECT rect = shifted(rects[i]);
    switch (item.kind) {
      case DialogItemTemplate::Kind::Static:
      case DialogItemTemplate::Kind::CentredStatic:
        if (m_itemHighlighted[i]) {
          dc.FillSolidRect(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
                           ui_style::HighlightColour);
        }
        if (item.kind == DialogItemTemplate::Kind::CentredStatic) {
          ui_style::DrawLabel(dc, item.text.c_str(), rect,
                              m_itemHighlighted[i] ? ui_style::HighlightTextColour : ui_style::TextColour, true);
        } else {
          ui_style::DrawParagraph(dc, item.text.c_str(), rect,
                                  m_itemHighlighted[i] ? ui_style::HighlightTextColour : ui_style::TextColour);
        }
        break;
      case DialogItemTemplate::Kind::Icon:
        if (DibSection* surface = dc.Surface(); surface != nullptr) {
          DrawIcon(*surface, rect.left, rect.top, AfxGetResourceSource().LoadIcon(item.iconId, IconSize));
        }
        break;
      case DialogItemTemplate::Kind::PushButton: {
        // An empty m_pressed equals no index. It does not follow mouse moves, so the pressed look
        // stays until release even when the pointer has left the button.
        const bool pressed = m_pressed == i;
        dc.FillSolidRect(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
                         pressed ? ui_style::HighlightColour : ui_style::ButtonColour);
        ui_style::DrawFrame(dc, rect, m_focus == i ? ui_style::HighlightColour : ui_style::FrameColour,
                            m_focus == i ? 3 : 1);
        ui_style::DrawLabel(dc, item.text.c_str(), rect, pressed ? ui_style::HighlightTextColour : ui_style::TextColour,
                            true);
        break;
      }
    }
  }
  // The phone gives every dialog an empty soft-key bar of its own.
  dc.FillSolidRect(x0, y0 + client.bottom - ui_style::BarHeight, client.right, ui_style::BarHeight,
                   ui_style::BarColour);
}

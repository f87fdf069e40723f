/*
 * Runs the preferences dialog on its own copy of the choices. A command either changes that copy
 * at once or starts a wait for a press; PreTranslateMessage then catches the next fresh key press
 * before the dialog uses it, and Take gives it to the awaited command or refuses it. m_waiting and
 * m_waitingFor carry the wait between these steps, and ShowChoices redraws the values from the
 * copy after a change. LayOut is separate from this: it fits the template's rows to the window.
 */
#include "shell/preferences_dlg.h"

#include <algorithm>
#include <map>
#include <optional>
#include <utility>

#include "game/game_fields.h"
#include "platform/fw/ui_style.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window_messages.h"
#include "res/resource_tables.h"

namespace {

template <typename Value, typename Label>
std::wstring PressesLabel(const std::array<Value, MostPresses>& presses, Value none, Label label) {
  std::wstring text;
  for (const Value press : presses) {
    if (press == none) continue;
    if (!text.empty()) text += L"/";
    text += label(press);
  }
  return text.empty() ? L"none" : text;
}

const wchar_t* OnOffLabel(bool on) { return on ? L"On" : L"Off"; }

std::wstring LabelOf(ControlId id) { return std::wstring(ControlInfoOf(id).label); }

// The control a key or pad item sets, if the id is one of them.
std::optional<ControlId> ControlOfItem(UINT id, UINT first) {
  // The items of one kind have consecutive ids in the order of Controls, the same numbering that
  // ShowChoices uses to fill them.
  if (id < first || id >= first + Controls.size()) return std::nullopt;
  return Controls[id - first].id;
}

}  // namespace

std::wstring KeysLabel(const ControlPresses& presses) {
  return PressesLabel(presses.keys, NoKey, [](uint16_t key) { return std::wstring(FindKeyName(key)->label); });
}

std::wstring ButtonsLabel(const ControlPresses& presses) {
  return PressesLabel(presses.buttons, NoButton,
                      [](uint8_t button) { return std::wstring(FindButtonName(button)->label); });
}

CPreferencesDlg::CPreferencesDlg(Preferences chosen, bool steadyNow, bool soundOn)
    : CDialog(IDD_PREFERENCES), m_chosen(std::move(chosen)), m_bSteadyNow(steadyNow), m_bSoundOn(soundOn) {}

BOOL CPreferencesDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  // A dialog opened again must not begin by taking a key for a wait left from before.
  m_waiting = Waiting::Nothing;
  ShowChoices();
  return TRUE;
}

void CPreferencesDlg::ShowChoices() {
  SetDlgItemTextW(IDC_PREF_LEVEL, std::to_wstring(m_chosen.startingLevel).c_str());
  for (const ControlInfo& control : Controls) {
    const auto index = static_cast<int>(control.id);
    SetDlgItemTextW(IDC_PREF_KEY + index, KeysLabel(m_chosen.controls[control.id]).c_str());
    SetDlgItemTextW(IDC_PREF_PAD + index, ButtonsLabel(m_chosen.controls[control.id]).c_str());
  }
  SetDlgItemTextW(IDC_PREF_PATTERNS, m_chosen.patterns ? L"Patterns" : L"Colours only");
  // Until the player chooses, this shows what the messages do now, without making that a choice.
  SetDlgItemTextW(IDC_PREF_STEADY, m_chosen.steadyMessages.value_or(m_bSteadyNow) ? L"Steady" : L"Blinking");
  SetDlgItemTextW(IDC_PREF_SOUND, OnOffLabel(m_bSoundOn));
}

void CPreferencesDlg::Tell(const std::wstring& line) {
  m_line = line;
  SetDlgItemTextW(IDC_PREF_STATUS, m_line.c_str());
}

void CPreferencesDlg::Wait(Waiting what, ControlId control) {
  m_waiting = what;
  m_waitingFor = control;
  Tell(what == Waiting::Key ? L"Press the key for " + LabelOf(control) + L"; Escape keeps it."
                            : L"Press the pad's button for " + LabelOf(control) + L"; B keeps it.");
}

BOOL CPreferencesDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  // Any command ends a wait, so that a key pressed later is not given to a command the player has
  // moved on from.
  m_waiting = Waiting::Nothing;
  if (const std::optional<ControlId> control = ControlOfItem(id, IDC_PREF_KEY)) {
    Wait(Waiting::Key, *control);
    return TRUE;
  }
  if (const std::optional<ControlId> control = ControlOfItem(id, IDC_PREF_PAD)) {
    Wait(Waiting::Button, *control);
    return TRUE;
  }
  switch (id) {
    case IDC_PREF_LEVEL_DOWN:
    case IDC_PREF_LEVEL_UP:
      m_chosen.startingLevel =
          std::clamp(m_chosen.startingLevel + (id == IDC_PREF_LEVEL_UP ? 1 : -1), 1, static_cast<int32_t>(MaxLevel));
      break;
    case IDC_PREF_PATTERNS: m_chosen.patterns = !m_chosen.patterns; break;
    // The first press reverses what is shown, not a fixed default: with nothing chosen and the
    // messages steady now, it stores false. From then on the choice is set, and no button here
    // empties it again.
    case IDC_PREF_STEADY: m_chosen.steadyMessages = !m_chosen.steadyMessages.value_or(m_bSteadyNow); break;
    case IDC_PREF_SOUND: m_bSoundOn = !m_bSoundOn; break;
    case IDC_PREF_DEFAULTS:
      // Only the keys and buttons go back; the level, patterns, steady messages and sound stay as
      // chosen.
      m_chosen.controls = DefaultControls();
      Tell(L"The phone's keys and buttons are back.");
      break;
    default: return CDialog::OnCommand(wParam, lParam);
  }
  // Clears an old answer or the prompt of a wait just ended, but not the line that the defaults
  // have just written.
  if (id != IDC_PREF_DEFAULTS) Tell(L"");
  ShowChoices();
  return TRUE;
}

BOOL CPreferencesDlg::PreTranslateMessage(MSG* pMsg) {
  if (m_waiting == Waiting::Nothing || pMsg->message != WM_KEYDOWN || pMsg->hwnd != m_hWnd) {
    return CDialog::PreTranslateMessage(pMsg);
  }
  if ((pMsg->lParam & KEY_WAS_DOWN) != 0) return TRUE;  // the press that started the wait, held
  const int32_t button = PadButtonOfKey(pMsg->lParam);
  // Tested before the kind of press, so that Escape ends either wait; it therefore cannot be given
  // to a command here.
  if (pMsg->wParam == VK_ESCAPE) {
    m_waiting = Waiting::Nothing;
    Tell(LabelOf(m_waitingFor) + L" keeps what it had.");
  } else if (m_waiting == Waiting::Key && button < 0) {
    Take(static_cast<uint16_t>(pMsg->wParam));
  } else if (m_waiting == Waiting::Button && button >= 0) {
    Take(static_cast<uint16_t>(button));
  } else {
    // The keyboard while a button is awaited, or the pad while a key is: it goes on steering.
    m_waiting = Waiting::Nothing;
    Tell(L"");
    return CDialog::PreTranslateMessage(pMsg);
  }
  return TRUE;
}

void CPreferencesDlg::Take(uint16_t press) {
  const bool key = m_waiting == Waiting::Key;
  const std::wstring kind = key ? L"key" : L"button";
  const KeyName* keyName = key ? FindKeyName(press) : nullptr;
  const ButtonName* buttonName = key ? nullptr : FindButtonName(static_cast<uint8_t>(press));
  if (keyName == nullptr && buttonName == nullptr) {
    Tell(L"That " + kind + L" cannot be given a command; press another.");
    // The wait goes on after a press that has no name, so the player can try another at once. A
    // press that another command has ends the wait below.
    return;
  }
  m_waiting = Waiting::Nothing;
  const std::wstring label(key ? keyName->label : buttonName->label);
  ControlMap& controls = m_chosen.controls;
  const std::optional<ControlId> user = key ? controls.KeyUser(press) : controls.ButtonUser(buttonName->button);
  // The command's own key passes this test. Refusing the others keeps two commands from sharing a
  // press, which SettleClashes would undo when the settings are next read.
  if (user && *user != m_waitingFor) {
    Tell(label + L" is already " + LabelOf(*user) + L"'s " + kind + L".");
    return;
  }
  if (key) {
    // Replaces both places, not just one: a command showing "P/Pause" that is given P again is
    // left with P alone.
    controls[m_waitingFor].keys = {press, NoKey};
  } else {
    controls[m_waitingFor].buttons = {buttonName->button, NoButton};
  }
  Tell(LabelOf(m_waitingFor) + L": " + label + L".");
  ShowChoices();
}

std::vector<RECT> CPreferencesDlg::LayOut(const RECT& client) {
  const DialogTemplate& dialog = Template();
  // The template's rows, by their top.
  std::map<int16_t, std::size_t> rowOf;
  // Items belong to one row only if their tops are exactly equal. The map keeps the tops sorted,
  // so the loop below numbers the rows from the top down.
  for (const DialogItemTemplate& item : dialog.items) rowOf.emplace(item.y, 0);
  std::size_t next = 0;
  for (auto& [top, row] : rowOf) row = next++;
  const bool wide = client.right > client.bottom;
  const std::size_t columns = wide ? 2 : 1;
  // Rounds up, so the first column takes the odd row: 15 rows in two columns give (15 + 1) / 2 =
  // 8, then 7. The minimum of 1 keeps the divisions below from dividing by zero when the template
  // has no items.
  const std::size_t rowsPerColumn = std::max<std::size_t>(1, (rowOf.size() + columns - 1) / columns);
  // Upright, the line that answers the player has two rows, so that a longer answer wraps rather
  // than being cut; lying down its column is narrower but has the room.
  const auto status = std::find_if(dialog.items.begin(), dialog.items.end(),
                                   [](const DialogItemTemplate& item) { return item.id == IDC_PREF_STATUS; });
  const std::optional<std::size_t> tallRow =
      !wide && status != dialog.items.end() ? std::optional(rowOf[status->y]) : std::nullopt;
  const int32_t top = TitleHeight();
  // Shares out what is left between the title and the bottom bar, counting the tall row twice: 640
  // pixels for 15 rows upright give 640 / 16 = 40 each.
  const int32_t rowHeight = std::max<int32_t>(
      1, (client.bottom - ui_style::BarHeight - top) / static_cast<int32_t>(rowsPerColumn + (tallRow ? 1 : 0)));
  const int32_t columnWidth = client.right / static_cast<int32_t>(columns);
  const int32_t gap = std::clamp(rowHeight / 8, 1, 6);
  // Left of the choices stand the labels: as the template has them upright; lying down, in less of
  // the narrower column, on two lines where they need them, so that the choices keep their room.
  const auto first = std::find_if(dialog.items.begin(), dialog.items.end(),
                                  [](const DialogItemTemplate& item) { return item.id == IDC_PREF_KEY; });
  const int32_t edge = first != dialog.items.end() ? first->x : dialog.cx / 2;
  const int32_t labels = wide ? columnWidth * 2 / 5 : edge * columnWidth / dialog.cx;
  // Stretches the two sides of the edge separately, so that they meet at `labels`. With edge 60,
  // template width 160, a column of 200 and labels 80, x = 30 goes to 40, x = 110 to 80 + 50 * 120
  // / 100 = 140, and x = 160 to the column's end at 200.
  const auto across = [&](int32_t x) {
    return x <= edge ? x * labels / std::max(edge, 1)
                     : labels + (x - edge) * (columnWidth - labels) / std::max(dialog.cx - edge, 1);
  };
  std::vector<RECT> rects;
  for (const DialogItemTemplate& item : dialog.items) {
    const std::size_t row = rowOf[item.y];
    const int32_t left = static_cast<int32_t>(row / rowsPerColumn) * columnWidth;
    // Rows under the tall one move down by one. It exists only in the single upright column, so
    // this shift never reaches a second column.
    const int32_t below = tallRow && row > *tallRow ? 1 : 0;
    const int32_t y = top + (static_cast<int32_t>(row % rowsPerColumn) + below) * rowHeight;
    const int32_t height = tallRow && row == *tallRow ? 2 * rowHeight : rowHeight;
    // A text may use the whole row; buttons keep a gap between them.
    const int32_t inset = item.kind == DialogItemTemplate::Kind::PushButton ? gap : 0;
    // The right side is the mapped right edge, not a scaled width, so items that touch in the
    // template still touch. The rectangles keep the order of the template's items.
    rects.push_back({left + across(item.x), y + inset, left + across(item.x + item.cx), y + height - inset});
  }
  return rects;
}

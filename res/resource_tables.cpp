/*
 * Holds the program's strings, menu, menu bar, dialog templates and version as constant records,
 * and finds them by id. Records that contain others hold spans over arrays defined just before
 * them, so the arrays have static storage and callers get views and pointers that nobody frees.
 * The two larger dialogs are worked out cell by cell at compile time from a few measures. The
 * accelerator table is the exception: it is built at run time from a ControlMap, merged with fixed
 * entries, and leaves out the commands that the menu bar's buttons send. An unknown id gives an
 * empty span or view, or null.
 */
#include "res/resource_tables.h"

#include <algorithm>
#include <array>
#include <utility>

#include "dropwheel/version.h"

namespace {

struct StringEntry {
  uint16_t id;
  std::wstring_view text;
};

// The document string is seven fields parted by newlines, read by position. The empty fields keep
// the places of the later ones, so each newline must stay even where nothing stands between two.
constexpr std::array Strings{
    StringEntry{IDS_SOCKETS_INIT_FAILED, L"Windows socket initialization failed"},
    StringEntry{IDR_MAINFRAME, L"Dropwheel\n\nDropwheel\n\n\nDropwheel.Document\nDropwheel.Document"},
    StringEntry{IDS_NEW, L"New"},
    StringEntry{IDS_MENU, L"Menu"},
    StringEntry{IDS_APP_TITLE, L"Dropwheel"},
};

// These come to 0x03, 0x0B and 0x82. Button leaves VirtKey out because the key field then holds a
// gamepad's number: DpadLeft is 13, which as a virtual-key code would be Enter.
constexpr uint8_t Plain = AcceleratorResource::VirtKey | AcceleratorResource::NoInvert;
constexpr uint8_t Ctrl = Plain | AcceleratorResource::Control;
constexpr uint8_t Button = AcceleratorResource::PadButton | AcceleratorResource::NoInvert;

namespace fw = framework_command;

// The entries that no player's choice changes.
constexpr std::array EditAccelerators{
    AcceleratorResource{Ctrl, 'C', fw::EditCopy},  AcceleratorResource{Ctrl, 'X', fw::EditCut},
    AcceleratorResource{Ctrl, 'V', fw::EditPaste}, AcceleratorResource{Ctrl, 'Z', fw::EditUndo},
    AcceleratorResource{Ctrl, 'N', fw::FileNew},
};
// A held M turns the sound off or on once, not at the keyboard's repeat rate.
constexpr AcceleratorResource SoundAccelerator{Plain | AcceleratorResource::Once, 'M', ID_CMD_SOUND};

constexpr std::array MainMenuItems{
    MenuItemResource{L"Preferences...", ID_APP_PREFERENCES},
    MenuItemResource{L"Best scores...", ID_APP_BEST_SCORES},
    MenuItemResource{L"About Dropwheel...", fw::AppAbout},
    MenuItemResource{L"Exit", fw::AppExit},
};
// The menu has a single popup, so its index is 0; the Menu soft key below names it by that index.
constexpr std::array MainMenu{PopupMenuResource{L"Menu", MainMenuItems}};

// The New button sends its command directly and has no popup. The captions are string ids, so a
// new button also needs its text in Strings. IsSoftKeyCommand reads this array too: a command
// added here loses its entries from the player's keys and buttons in the accelerator table.
constexpr std::array MainMenuBarButtons{
    MenuBarButtonResource{I_IMAGENONE, fw::FileNew, TBSTATE_ENABLED, TBSTYLE_AUTOSIZE, IDS_NEW, 0, NOSUBMENU},
    MenuBarButtonResource{I_IMAGENONE, IDM_MENU, TBSTATE_ENABLED, TBSTYLE_DROPDOWN | TBSTYLE_AUTOSIZE, IDS_MENU, 0, 0},
};
constexpr MenuBarResource MainMenuBar{IDR_MAINFRAME, MainMenuBarButtons};

// YES and NO carry 1 and 2, the standard IDOK and IDCANCEL. The question itself has -1, as nothing
// addresses it.
constexpr std::array ConfirmNewControls{
    DialogControlResource{DialogControlKind::Static, -1, 13, 15, 112, 8, L"Are you sure to start a new game?", 0,
                          false},
    DialogControlResource{DialogControlKind::DefPushButton, 1, 14, 28, 50, 14, L"YES", 0, false},
    DialogControlResource{DialogControlKind::DefPushButton, 2, 69, 28, 50, 14, L"NO", 0, true},
};
constexpr DialogResource ConfirmNew{50, 50, 137, 49, L"New Game", L"MS Shell Dlg", 8, true, ConfirmNewControls};

// The name, the version and the author credit on one line, as the phone's box has them; the second
// line is the year.
constexpr std::wstring_view AboutName = L"Dropwheel Version " DROPWHEEL_VERSION_STRING L" by its authors";
constexpr std::wstring_view AboutCredit = L"\u00A9 2026";

constexpr std::array AboutControls{
    DialogControlResource{DialogControlKind::Icon, 201, 12, 12, 20, 20, L"", IDR_MAINFRAME, false},
    DialogControlResource{DialogControlKind::NoPrefixStatic, 202, 12, 36, 137, 8, AboutName, 0, false},
    DialogControlResource{DialogControlKind::Static, 203, 12, 48, 66, 8, AboutCredit, 0, false},
};
constexpr DialogResource About{0, 0, 156, 129, L"About Dropwheel", L"MS Sans Serif", 8, true, AboutControls};

// The same three ids as in the narrow box, with the text beside the icon (x 48) instead of under
// it (y 36 and 48).
constexpr std::array AboutWideControls{
    DialogControlResource{DialogControlKind::Icon, 201, 12, 12, 20, 20, L"", IDR_MAINFRAME, false},
    DialogControlResource{DialogControlKind::NoPrefixStatic, 202, 48, 14, 137, 8, AboutName, 0, false},
    DialogControlResource{DialogControlKind::Static, 203, 48, 24, 66, 8, AboutCredit, 0, false},
};
constexpr DialogResource AboutWide{0, 0, 210, 129, L"About Dropwheel", L"MS Sans Serif", 8, true, AboutWideControls};

// The best-scores table: a heading row and ten rows of rank, score, level and date, the columns
// side by side so that a marked row is one band. The texts are the table's, set when it opens.
constexpr int16_t ScoresTop = 6;
constexpr int16_t ScoresRowHeight = 10;
constexpr int16_t ScoresRows = 11;
// Five edges bound four columns, and each column's right edge is the next one's left, so no gap
// opens between cells. The widths come to 20, 32, 24 and 64.
constexpr std::array<int16_t, SCORES_COLUMNS + 1> ScoresColumnEdges{4, 24, 56, 80, 144};
constexpr std::array<std::wstring_view, SCORES_COLUMNS> ScoresHeadings{L"Rank", L"Score", L"Level", L"Date"};

// Control 0 is the note, set at y 26, where the second row of scores also lies; the 44 cells
// follow it row by row.
constexpr auto BestScoresControls = [] {
  std::array<DialogControlResource, 1 + SCORES_COLUMNS * ScoresRows> controls{};
  controls[0] = {
      DialogControlKind::Static, IDC_SCORES_NONE, 12, ScoresTop + 2 * ScoresRowHeight, 128, 8, L"", 0, false};
  for (int16_t row = 0; row < ScoresRows; ++row) {
    for (int16_t column = 0; column < SCORES_COLUMNS; ++column) {
      const int16_t left = ScoresColumnEdges[static_cast<size_t>(column)];
      const int16_t right = ScoresColumnEdges[static_cast<size_t>(column) + 1];
      // Index and id advance together, so a cell's id is always IDC_SCORES_CELL plus its index
      // less one. Row 2, column 1 is control 10 with id 1010, at x 24, y 26, 32 wide; the last
      // cell is control 44 with id 1044.
      controls[static_cast<size_t>(1 + row * SCORES_COLUMNS + column)] = {
          DialogControlKind::CenteredStatic,
          static_cast<int16_t>(IDC_SCORES_CELL + row * SCORES_COLUMNS + column),
          left,
          static_cast<int16_t>(ScoresTop + row * ScoresRowHeight),
          static_cast<int16_t>(right - left),
          ScoresRowHeight,
          row == 0 ? ScoresHeadings[static_cast<size_t>(column)] : L"",
          0,
          false};
    }
  }
  return controls;
}();
constexpr DialogResource BestScoresDialog{
    0, 0, 156, 129, L"Best scores", L"MS Sans Serif", 8, true, BestScoresControls};

// The preferences: one row for each choice, in one column of 156 units, 9 apart; a wide screen
// shows them in two columns (shell/preferences_dlg.cpp lays the rows out to fill the screen). The
// texts of the buttons and the value are the choices', set when the dialog opens.
constexpr int16_t PrefRow = 9;
constexpr int16_t PrefLabelWidth = 60;
constexpr int16_t PrefChoiceLeft = 66;
constexpr int16_t PrefHalf = 42;
constexpr int16_t PrefRight = 152;
constexpr int16_t PrefControlsTop = 2 + PrefRow;
// With eight commands this is 11 + 8 * 9 = 83. Another command moves everything below it down by
// 9, and the last row already ends at 127 of the dialog's 129 units.
constexpr int16_t PrefChoicesTop = PrefControlsTop + static_cast<int16_t>(Controls.size()) * PrefRow;

constexpr DialogControlResource PrefLabel(int16_t y, std::wstring_view text) {
  return {DialogControlKind::Static, -1, 4, y, PrefLabelWidth, 8, text, 0, false};
}
constexpr DialogControlResource PrefButton(int16_t id, int16_t x, int16_t y, int16_t cx) {
  return {DialogControlKind::PushButton, id, x, y, cx, 8, L"", 0, true};
}

// The size counts the level row (4), a label and two buttons for each command (24), a label and a
// button for each of three choices (6), the status line and the two last buttons: 37 in all. A row
// added below must be counted here as well: too small a size stops the compile, too large a one
// leaves blank controls at the end.
constexpr auto PreferencesControls = [] {
  std::array<DialogControlResource, 4 + 3 * Controls.size() + 6 + 1 + 2> controls{};
  std::size_t at = 0;
  controls[at++] = PrefLabel(2, L"Starting level");
  controls[at++] = {DialogControlKind::PushButton, IDC_PREF_LEVEL_DOWN, PrefChoiceLeft, 2, 18, 8, L"\u2212", 0, true};
  controls[at++] = {DialogControlKind::CenteredStatic, IDC_PREF_LEVEL, PrefChoiceLeft + 20, 2, 46, 8, L"", 0, false};
  controls[at++] = {DialogControlKind::PushButton, IDC_PREF_LEVEL_UP, PrefRight - 18, 2, 18, 8, L"+", 0, true};
  for (const ControlInfo& control : Controls) {
    // Row and ids follow the ControlId, not the place in the loop. Pause, 5, gets y 56, key button
    // 1115 and pad button 1125. The key ids have room for ten commands before they would run into
    // IDC_PREF_PAD.
    const auto index = static_cast<int16_t>(control.id);
    const auto y = static_cast<int16_t>(PrefControlsTop + index * PrefRow);
    controls[at++] = PrefLabel(y, control.label);
    controls[at++] = PrefButton(static_cast<int16_t>(IDC_PREF_KEY + index), PrefChoiceLeft, y, PrefHalf);
    controls[at++] = PrefButton(static_cast<int16_t>(IDC_PREF_PAD + index), PrefRight - PrefHalf, y, PrefHalf);
  }
  // The order here is the order on screen, at y 83, 92 and 101. The status line's 3 * PrefRow
  // counts these rows by hand and must change with them.
  const std::array<std::pair<std::wstring_view, int16_t>, 3> choices{
      std::pair{std::wstring_view(L"Pieces"), static_cast<int16_t>(IDC_PREF_PATTERNS)},
      std::pair{std::wstring_view(L"Messages"), static_cast<int16_t>(IDC_PREF_STEADY)},
      std::pair{std::wstring_view(L"Sound"), static_cast<int16_t>(IDC_PREF_SOUND)},
  };
  for (std::size_t i = 0; i < choices.size(); ++i) {
    const auto y = static_cast<int16_t>(PrefChoicesTop + static_cast<int16_t>(i) * PrefRow);
    controls[at++] = PrefLabel(y, choices[i].first);
    controls[at++] = PrefButton(choices[i].second, PrefChoiceLeft, y, PrefRight - PrefChoiceLeft);
  }
  const auto statusY = static_cast<int16_t>(PrefChoicesTop + 3 * PrefRow);
  controls[at++] = {DialogControlKind::Static, IDC_PREF_STATUS, 4, statusY, PrefRight - 4, 8, L"", 0, false};
  const auto lastY = static_cast<int16_t>(statusY + PrefRow);
  controls[at++] = {DialogControlKind::PushButton, IDC_PREF_DEFAULTS, 4, lastY, 72, 8, L"Defaults", 0, true};
  // Id 1 is the standard IDOK, the same command that the caption's OK button sends.
  controls[at++] = {DialogControlKind::PushButton, 1, PrefRight - 72, lastY, 72, 8, L"Done", 0, true};
  return controls;
}();
constexpr DialogResource PreferencesDialog{
    0, 0, 156, 129, L"Preferences", L"MS Sans Serif", 8, true, PreferencesControls};

// These numbers stand on their own: DROPWHEEL_VERSION_STRING, which the About boxes show, does not
// feed them.
constexpr VersionResource Version{
    {1, 0, 0, 1}, {1, 0, 0, 1}, L"The Dropwheel team",
    L"Dropwheel", L"dropwheel", L"Copyright \u00A9 2026 the Dropwheel team",
    L"dropwheel", L"Dropwheel", 0x0409,
    0x04E4,
};

// Whether the command is a soft key's (New, Menu): the bar takes its keys, not the accelerators.
bool IsSoftKeyCommand(uint16_t command) {
  return std::any_of(MainMenuBarButtons.begin(), MainMenuBarButtons.end(),
                     [command](const auto& button) { return button.command == command; });
}

}  // namespace

std::wstring_view FindStringResource(uint16_t id) {
  for (const StringEntry& entry : Strings) {
    if (entry.id == id) return entry.text;
  }
  return {};
}

std::vector<AcceleratorResource> AcceleratorsFor(const ControlMap& controls) {
  std::vector<AcceleratorResource> table;
  // Adds an entry for each key place that is taken, so a command with one key gives one entry and
  // a command with none gives nothing.
  const auto keysOf = [&](ControlId id) {
    for (const uint16_t key : controls[id].keys) {
      if (key != NoKey) table.push_back({Plain, key, ControlInfoOf(id).command});
    }
  };
  // The keyboard's entries in the phone's order; the soft keys' are the bar's own.
  for (const ControlId id : {ControlId::Left, ControlId::Drop, ControlId::Right, ControlId::Down}) keysOf(id);
  table.insert(table.end(), EditAccelerators.begin(), EditAccelerators.end());
  // The two key loops name their commands one by one, while the button loop below walks Controls.
  // A new command that is no soft key has to be named in one of them, or its keys never reach the
  // table.
  for (const ControlId id : {ControlId::Turn, ControlId::Pause}) keysOf(id);
  table.push_back(SoundAccelerator);
  for (const ControlInfo& control : Controls) {
    // Skips the buttons of New and Menu, just as the key loops leave out their keys. Ctrl+N still
    // sends FileNew, since it comes from EditAccelerators.
    if (IsSoftKeyCommand(control.command)) continue;
    for (const uint8_t button : controls[control.id].buttons) {
      if (button != NoButton) table.push_back({Button, button, control.command});
    }
  }
  return table;
}

std::span<const AcceleratorResource> FindAcceleratorResource(uint16_t id) {
  // Built on the first call and kept until the program ends, because the returned span points into
  // it. It does not follow the player's choices; a table for those comes from calling
  // AcceleratorsFor with their map.
  static const std::vector<AcceleratorResource> phone = AcceleratorsFor(DefaultControls());
  if (id == IDR_MAINFRAME) return phone;
  return {};
}

std::span<const PopupMenuResource> FindMenuResource(uint16_t id) {
  if (id == IDR_MAINFRAME) return MainMenu;
  return {};
}

const MenuBarResource* FindMenuBarResource(uint16_t id) { return id == IDR_MAINFRAME ? &MainMenuBar : nullptr; }

const DialogResource* FindDialogResource(uint16_t id) {
  switch (id) {
    case IDD_CONFIRM_NEW: return &ConfirmNew;
    case IDD_ABOUTBOX: return &About;
    case IDD_ABOUTBOX_WIDE: return &AboutWide;
    case IDD_BEST_SCORES: return &BestScoresDialog;
    case IDD_PREFERENCES: return &PreferencesDialog;
    default: return nullptr;
  }
}

const VersionResource& FindVersionResource() { return Version; }

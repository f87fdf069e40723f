#pragma once

#include <cstdint>

// Every id that the resource tables and the program share, in one place. The framework's own
// commands are given here under the resource script's names, because the tables cannot see the
// framework; shell/command_ids.h checks them against platform/fw/win_app.h when it compiles.

// The one id that names the document string, the frame's icon, the accelerator table, the popup
// menu and the menu-bar definition.
inline constexpr uint16_t IDR_MAINFRAME = 128;

// Strings.
inline constexpr uint16_t IDS_SOCKETS_INIT_FAILED = 104;
inline constexpr uint16_t IDS_NEW = 301;
inline constexpr uint16_t IDS_MENU = 302;
inline constexpr uint16_t IDS_APP_TITLE = 57344;

// Dialog templates.
inline constexpr uint16_t IDD_ABOUTBOX = 100;
inline constexpr uint16_t IDD_CONFIRM_NEW = 134;
inline constexpr uint16_t IDD_ABOUTBOX_WIDE = 200;
inline constexpr uint16_t IDD_BEST_SCORES = 102;
inline constexpr uint16_t IDD_PREFERENCES = 103;

// The best-scores table's items: the note shown while it is empty, and the cells, row by row
// (the heading row first), four to a row: rank, score, level, date.
inline constexpr uint16_t IDC_SCORES_NONE = 1000;
inline constexpr uint16_t IDC_SCORES_CELL = 1001;
inline constexpr uint16_t SCORES_COLUMNS = 4;

// The preferences' items: the starting level and its buttons, the choices that are on or off, the
// line that tells what a press did, and each command's key and pad button (IDC_PREF_KEY plus the
// command's ControlId, res/control_map.h).
inline constexpr uint16_t IDC_PREF_LEVEL = 1100;
inline constexpr uint16_t IDC_PREF_LEVEL_DOWN = 1101;
inline constexpr uint16_t IDC_PREF_LEVEL_UP = 1102;
inline constexpr uint16_t IDC_PREF_PATTERNS = 1103;
inline constexpr uint16_t IDC_PREF_STEADY = 1104;
inline constexpr uint16_t IDC_PREF_SOUND = 1105;
inline constexpr uint16_t IDC_PREF_DEFAULTS = 1106;
inline constexpr uint16_t IDC_PREF_STATUS = 1107;
inline constexpr uint16_t IDC_PREF_KEY = 1110;
inline constexpr uint16_t IDC_PREF_PAD = 1120;

// The program's own commands.
inline constexpr uint16_t ID_CMD_DOWN = 0x8003;
inline constexpr uint16_t ID_CMD_LEFT = 0x8006;
inline constexpr uint16_t ID_CMD_RIGHT = 0x8007;
inline constexpr uint16_t ID_CMD_ENTER = 0x8008;
inline constexpr uint16_t ID_CMD_PAUSE = 0x8009;  // P, Pause, and a gamepad's Y
inline constexpr uint16_t ID_CMD_ROTATE = 0x800A;
inline constexpr uint16_t ID_CMD_SOUND = 0x800B;        // M: sound off and on
inline constexpr uint16_t ID_APP_BEST_SCORES = 0x8010;  // "Best scores..." in the menu
inline constexpr uint16_t ID_APP_PREFERENCES = 0x8011;  // "Preferences..." in the menu
inline constexpr uint16_t IDM_MENU = 402;               // the "Menu" soft key: it opens the popup, nothing handles it

// The framework's commands that the menus and keys send.
namespace framework_command {
inline constexpr uint16_t FileNew = 0xE100;
inline constexpr uint16_t AppAbout = 0xE140;
inline constexpr uint16_t AppExit = 0xE141;
// No class handles these; the accelerator table still sends them.
inline constexpr uint16_t EditCopy = 0xE122;
inline constexpr uint16_t EditCut = 0xE123;
inline constexpr uint16_t EditPaste = 0xE125;
inline constexpr uint16_t EditUndo = 0xE12B;
}  // namespace framework_command

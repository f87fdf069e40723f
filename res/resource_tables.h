#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "res/control_map.h"
#include "res/resource_ids.h"

// The program's resource tables (strings, menu, menu bar, accelerators, dialog templates and
// version), compiled in and looked up by id. The records keep the fields and values the phone's
// resource formats gave them, so that the framework can build its menus, keys and dialogs from
// them; this file depends on nothing but the shared ids, and the framework's own types are filled from these.

// The text of string resource id; empty when there is no such string.
std::wstring_view FindStringResource(uint16_t id);

struct AcceleratorResource {
  // Flags.
  static constexpr uint8_t VirtKey = 0x01;
  static constexpr uint8_t NoInvert = 0x02;
  static constexpr uint8_t Shift = 0x04;
  static constexpr uint8_t Control = 0x08;
  static constexpr uint8_t Once = 0x40;       // not the phone's: a held key gives the command once
  static constexpr uint8_t PadButton = 0x80;  // not the phone's: key is a gamepad's button (ControlMap)

  uint8_t flags;
  uint16_t key;  // a virtual-key code when VirtKey is set, a gamepad's button when PadButton is
  uint16_t command;
};

// The entries of accelerator table id in table order; empty when there is no such table. The
// main frame's is the one of the phone's keys, AcceleratorsFor(DefaultControls()).
std::span<const AcceleratorResource> FindAcceleratorResource(uint16_t id);
// The main frame's accelerator table for these keys and buttons: the game's commands, and the
// entries no choice changes (the edit commands and Ctrl+N, and M for the sound).
std::vector<AcceleratorResource> AcceleratorsFor(const ControlMap& controls);

struct MenuItemResource {
  std::wstring_view text;
  uint16_t command;
};

struct PopupMenuResource {
  std::wstring_view title;
  std::span<const MenuItemResource> items;
};

// The popups of menu id, left to right; empty when there is no such menu.
std::span<const PopupMenuResource> FindMenuResource(uint16_t id);

// A soft key of the menu bar, in the words of the menu-bar resource format.
inline constexpr int16_t I_IMAGENONE = -2;
inline constexpr uint16_t TBSTATE_ENABLED = 0x04;
inline constexpr uint16_t TBSTYLE_AUTOSIZE = 0x10;
inline constexpr uint16_t TBSTYLE_DROPDOWN = 0x08;
inline constexpr uint16_t NOSUBMENU = 0xFFFF;

struct MenuBarButtonResource {
  int16_t image;
  uint16_t command;
  uint16_t state;
  uint16_t style;
  uint16_t stringId;
  uint16_t reserved;
  uint16_t submenu;  // index of a popup of the menu, or NOSUBMENU
};

struct MenuBarResource {
  uint16_t menuId;  // the menu whose popups the buttons open
  std::span<const MenuBarButtonResource> buttons;
};

// Menu-bar definition id; null when there is none.
const MenuBarResource* FindMenuBarResource(uint16_t id);

// Dialog templates, in dialog units.
enum class DialogControlKind { Static, NoPrefixStatic, CenteredStatic, PushButton, DefPushButton, Icon };

struct DialogControlResource {
  DialogControlKind kind;
  int16_t id;  // -1 for a control that is never addressed
  int16_t x, y, cx, cy;
  std::wstring_view text;
  uint16_t iconId;  // the icon an Icon control shows
  bool tabStop;
};

struct DialogResource {
  int16_t x, y, cx, cy;
  std::wstring_view title;
  std::wstring_view fontFace;
  uint16_t pointSize;
  bool captionOkButton;  // the title bar carries an OK button that sends IDOK
  std::span<const DialogControlResource> controls;
};

// Dialog template id; null when there is none.
const DialogResource* FindDialogResource(uint16_t id);

struct VersionResource {
  uint16_t fileVersion[4];
  uint16_t productVersion[4];
  std::wstring_view companyName;
  std::wstring_view fileDescription;
  std::wstring_view internalName;
  std::wstring_view legalCopyright;
  std::wstring_view originalFilename;
  std::wstring_view productName;
  uint16_t language;
  uint16_t codePage;
};

const VersionResource& FindVersionResource();

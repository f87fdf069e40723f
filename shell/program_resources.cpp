/*
 * Turns the program's resource tables into the types the framework takes. Each loader cuts the id
 * to its low 16 bits and looks it up; strings, accelerators, menu bars and dialogs are then copied
 * into objects the caller owns, while an icon's bytes are handed on as a view.
 */
#include "shell/program_resources.h"

#include "res/resources.h"

std::wstring ProgramResources::LoadString(UINT id) const {
  return std::wstring(FindStringResource(static_cast<uint16_t>(id)));
}

// The resources' flags are the framework's, the framework's own included.
static_assert(AcceleratorResource::VirtKey == FVIRTKEY && AcceleratorResource::Shift == FSHIFT &&
              AcceleratorResource::Control == FCONTROL && AcceleratorResource::Once == FONCE &&
              AcceleratorResource::PadButton == FPADBUTTON);

// The flags are copied without translation, which holds only because the assertion above stops the
// build when a bit differs.
std::vector<ACCEL> AcceleratorTableOf(std::span<const AcceleratorResource> entries) {
  std::vector<ACCEL> table;
  for (const AcceleratorResource& entry : entries) table.push_back({entry.flags, entry.key, entry.command});
  return table;
}

std::vector<ACCEL> ProgramResources::LoadAccelerators(UINT id) const {
  return AcceleratorTableOf(FindAcceleratorResource(static_cast<uint16_t>(id)));
}

std::vector<SoftKey> ProgramResources::LoadMenuBar(UINT id) const {
  const MenuBarResource* bar = FindMenuBarResource(static_cast<uint16_t>(id));
  if (bar == nullptr) return {};
  const auto popups = FindMenuResource(bar->menuId);
  std::vector<SoftKey> keys;
  for (const MenuBarButtonResource& button : bar->buttons) {
    SoftKey key{std::wstring(FindStringResource(button.stringId)), button.command, {}};
    // NOSUBMENU marks a button without a popup. Any other index must lie within popups, or the key
    // keeps an empty popup instead of reading past the end: with three popups, 0 to 2 are taken
    // and 3 is not.
    if (button.submenu != NOSUBMENU && button.submenu < popups.size()) {
      for (const MenuItemResource& item : popups[button.submenu].items)
        key.popup.push_back({std::wstring(item.text), item.command});
    }
    keys.push_back(std::move(key));
  }
  return keys;
}

std::optional<DialogTemplate> ProgramResources::LoadDialog(UINT id) const {
  const DialogResource* dialog = FindDialogResource(static_cast<uint16_t>(id));
  // No value means an unknown id, which keeps it apart from a dialog that has no controls.
  if (dialog == nullptr) return std::nullopt;
  DialogTemplate result{dialog->cx,
                        dialog->cy,
                        std::wstring(dialog->title),
                        std::wstring(dialog->fontFace),
                        dialog->pointSize,
                        dialog->captionOkButton,
                        {}};
  for (const DialogControlResource& control : dialog->controls) {
    // Static is the fallback for each kind not matched below. A DefPushButton becomes a plain
    // PushButton here, and only the flag set in push_back still tells it is the default.
    DialogItemTemplate::Kind kind = DialogItemTemplate::Kind::Static;
    if (control.kind == DialogControlKind::PushButton || control.kind == DialogControlKind::DefPushButton) {
      kind = DialogItemTemplate::Kind::PushButton;
    } else if (control.kind == DialogControlKind::CenteredStatic) {
      kind = DialogItemTemplate::Kind::CentredStatic;
    } else if (control.kind == DialogControlKind::Icon) {
      kind = DialogItemTemplate::Kind::Icon;
    }
    result.items.push_back({kind, control.id, control.x, control.y, control.cx, control.cy, std::wstring(control.text),
                            control.iconId, control.kind == DialogControlKind::DefPushButton, control.tabStop});
  }
  return result;
}

std::span<const uint8_t> ProgramResources::LoadIcon(UINT id, int size) const {
  return FindIconResource(static_cast<uint16_t>(id), size);
}

#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/win/win_types.h"

// What the framework needs from the program's resources, in its own terms. The program hands
// the framework a ResourceSource that finds them by id (AfxSetResourceSource).

struct ACCEL {
  uint8_t fVirt;  // FVIRTKEY, FSHIFT, FCONTROL, FALT, FONCE, FPADBUTTON
  uint16_t key;   // a virtual-key code with FVIRTKEY, a gamepad button (GamepadButton) with FPADBUTTON
  uint16_t cmd;
};
inline constexpr uint8_t FVIRTKEY = 0x01;
inline constexpr uint8_t FSHIFT = 0x04;
inline constexpr uint8_t FCONTROL = 0x08;
inline constexpr uint8_t FALT = 0x10;
// The framework's own: a key held down gives the command once, its auto-repeats none (for a
// command that turns something on and off).
inline constexpr uint8_t FONCE = 0x40;
// The framework's own: the entry is a gamepad's button, whatever key it stands for; an entry with
// FVIRTKEY is a key of the keyboard only.
inline constexpr uint8_t FPADBUTTON = 0x80;

struct MenuItem {
  std::wstring text;
  UINT command;
};

// One soft key of the menu bar: a command, or a popup menu that opens above it.
struct SoftKey {
  std::wstring text;
  UINT command;
  std::vector<MenuItem> popup;  // empty for a plain key
};

struct DialogItemTemplate {
  enum class Kind { Static, CentredStatic, PushButton, Icon };
  Kind kind;
  int id;
  int16_t x, y, cx, cy;  // dialog units
  std::wstring text;
  UINT iconId;
  bool defaultButton;
  bool tabStop;
};

struct DialogTemplate {
  int16_t cx, cy;  // dialog units
  std::wstring title;
  std::wstring fontFace;
  int pointSize;
  bool captionOkButton;  // the title bar carries an OK button
  std::vector<DialogItemTemplate> items;
};

class ResourceSource {
 public:
  virtual ~ResourceSource() = default;
  virtual std::wstring LoadString(UINT id) const = 0;              // empty when missing
  virtual std::vector<ACCEL> LoadAccelerators(UINT id) const = 0;  // empty when missing
  virtual std::vector<SoftKey> LoadMenuBar(UINT id) const = 0;     // empty when missing
  virtual std::optional<DialogTemplate> LoadDialog(UINT id) const = 0;
  // A BMP file of the icon drawn at size x size pixels, 32 bits with alpha; empty when missing.
  virtual std::span<const uint8_t> LoadIcon(UINT id, int size) const = 0;
};

void AfxSetResourceSource(const ResourceSource* source);
// The program's resources; a source that finds nothing when none was set.
const ResourceSource& AfxGetResourceSource();

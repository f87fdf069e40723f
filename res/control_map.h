#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "res/resource_ids.h"

// The commands the player steers the game with, and the keys and gamepad buttons that give each:
// the one map that the accelerator table, the soft keys and a gamepad's commands are built from,
// the phone's by default, the player's once chosen. Keys are virtual-key codes, as the
// accelerator table stores them; buttons are numbered as a game controller's buttons are
// (platform/win's GamepadButton).
enum class ControlId : uint8_t { Left, Right, Down, Turn, Drop, Pause, New, Menu };

struct ControlInfo {
  ControlId id;
  std::string_view name;    // in the settings: key.NAME=..., pad.NAME=...
  std::wstring_view label;  // in the preferences
  uint16_t command;         // the game's command it gives, or the soft key's
};

inline constexpr std::array Controls{
    ControlInfo{ControlId::Left, "left", L"Left", ID_CMD_LEFT},
    ControlInfo{ControlId::Right, "right", L"Right", ID_CMD_RIGHT},
    ControlInfo{ControlId::Down, "down", L"Down", ID_CMD_DOWN},
    ControlInfo{ControlId::Turn, "turn", L"Turn", ID_CMD_ROTATE},
    ControlInfo{ControlId::Drop, "drop", L"Drop, resume", ID_CMD_ENTER},
    ControlInfo{ControlId::Pause, "pause", L"Pause", ID_CMD_PAUSE},
    ControlInfo{ControlId::New, "new", L"New game", framework_command::FileNew},
    ControlInfo{ControlId::Menu, "menu", L"Menu", IDM_MENU},
};

constexpr const ControlInfo& ControlInfoOf(ControlId id) { return Controls[static_cast<std::size_t>(id)]; }

// The most keys, and the most buttons, that one command answers to: the phone's pause has two keys
// and a gamepad's turn two buttons; a command the player sets by pressing has one of each.
inline constexpr std::size_t MostPresses = 2;
inline constexpr uint16_t NoKey = 0;
inline constexpr uint8_t NoButton = 0xFF;

// The gamepad's buttons that give key events (those that stand for a key of the phone's): only
// these can be given a command. The shoulders turn the piece through the wheel's device library.
namespace pad_button {
inline constexpr uint8_t A = 0;
inline constexpr uint8_t B = 1;  // leaves a dialog, as Escape does: never a command's
inline constexpr uint8_t X = 2;
inline constexpr uint8_t Y = 3;
inline constexpr uint8_t Back = 4;
inline constexpr uint8_t Start = 6;
inline constexpr uint8_t DpadUp = 11;
inline constexpr uint8_t DpadDown = 12;
inline constexpr uint8_t DpadLeft = 13;
inline constexpr uint8_t DpadRight = 14;
}  // namespace pad_button

// What gives one command, NoKey and NoButton filling the places not taken.
struct ControlPresses {
  std::array<uint16_t, MostPresses> keys{NoKey, NoKey};
  std::array<uint8_t, MostPresses> buttons{NoButton, NoButton};

  bool operator==(const ControlPresses&) const = default;
  bool HasKey(uint16_t key) const;
  bool HasButton(uint8_t button) const;
};

struct ControlMap {
  std::array<ControlPresses, Controls.size()> presses{};

  bool operator==(const ControlMap&) const = default;
  ControlPresses& operator[](ControlId id) { return presses[static_cast<std::size_t>(id)]; }
  const ControlPresses& operator[](ControlId id) const { return presses[static_cast<std::size_t>(id)]; }
  // The command that answers to the key, or to the button, if any.
  std::optional<ControlId> KeyUser(uint16_t key) const;
  std::optional<ControlId> ButtonUser(uint8_t button) const;
};

// The phone's keys (the arrows, Enter, P and Pause, F1 and F2 for the soft keys), with a gamepad's
// buttons of the same meaning.
ControlMap DefaultControls();

// The keys a command may be given, each by its name in the settings and its label in the
// preferences. Escape, which leaves every dialog, and M, the sound's key, are none of them, nor
// are the modifiers.
struct KeyName {
  uint16_t key;
  std::string_view name;
  std::wstring_view label;
};
// By code, or by name in any case; null for a key that is none of them.
const KeyName* FindKeyName(uint16_t key);
const KeyName* FindKeyName(std::string_view name);

// The same for the gamepad's buttons; B, which leaves every dialog, is none of them.
struct ButtonName {
  uint8_t button;
  std::string_view name;
  std::wstring_view label;
};
const ButtonName* FindButtonName(uint8_t button);
const ButtonName* FindButtonName(std::string_view name);

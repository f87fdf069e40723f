/*
 * Ties key codes and pad buttons to the names they are read by and the labels they are shown with,
 * and says which control a key or button works. The tables are built at compile time and searched
 * from front to back, which is enough for their size. The Find functions return pointers into
 * these tables, so a result stays valid for the whole run and is null when nothing matches.
 * DefaultControls fills a map that KeyUser and ButtonUser can then search.
 */
#include "res/control_map.h"

#include <algorithm>

namespace {

// Virtual-key codes as the accelerator table stores them; letters and digits are their own.
constexpr uint16_t KeyBack = 0x08;
constexpr uint16_t KeyTab = 0x09;
constexpr uint16_t KeyReturn = 0x0D;
constexpr uint16_t KeyPause = 0x13;
constexpr uint16_t KeySpace = 0x20;
constexpr uint16_t KeyPageUp = 0x21;
constexpr uint16_t KeyPageDown = 0x22;
constexpr uint16_t KeyEnd = 0x23;
constexpr uint16_t KeyHome = 0x24;
constexpr uint16_t KeyLeft = 0x25;
constexpr uint16_t KeyUp = 0x26;
constexpr uint16_t KeyRight = 0x27;
constexpr uint16_t KeyDown = 0x28;
constexpr uint16_t KeyF1 = 0x70;
constexpr uint16_t KeyF2 = 0x71;
// Left out of Characters below, so AllKeys has no entry for it and both FindKeyName functions give
// null for M.
constexpr uint16_t SoundKey = 'M';

constexpr std::array NamedKeys{
    KeyName{KeyLeft, "Left", L"\u2190"},
    KeyName{KeyRight, "Right", L"\u2192"},
    KeyName{KeyUp, "Up", L"\u2191"},
    KeyName{KeyDown, "Down", L"\u2193"},
    KeyName{KeyReturn, "Enter", L"Enter"},
    KeyName{KeySpace, "Space", L"Space"},
    KeyName{KeyTab, "Tab", L"Tab"},
    KeyName{KeyBack, "Backspace", L"Backspace"},
    KeyName{KeyHome, "Home", L"Home"},
    KeyName{KeyEnd, "End", L"End"},
    KeyName{KeyPageUp, "PageUp", L"Page Up"},
    KeyName{KeyPageDown, "PageDown", L"Page Down"},
    KeyName{KeyF1, "F1", L"F1"},
    KeyName{KeyF2, "F2", L"F2"},
    KeyName{KeyPause, "Pause", L"Pause"},
};

// Each letter and digit's name and label is the one character; one string holds them all.
constexpr std::string_view Characters = "ABCDEFGHIJKLNOPQRSTUVWXYZ0123456789";
// Must hold the same characters in the same order as Characters: AllKeys takes code and name from
// one and the label from the other at the same index.
constexpr std::wstring_view WideCharacters = L"ABCDEFGHIJKLNOPQRSTUVWXYZ0123456789";
static_assert(Characters.find(static_cast<char>(SoundKey)) == std::string_view::npos, "M is the sound's key");

// The 15 named keys take places 0 to 14 and the 35 characters follow, so 'A' is at 15 and '0' at
// 40. The array's size comes from both sources, so a key added to either makes room for itself.
constexpr auto AllKeys = [] {
  std::array<KeyName, NamedKeys.size() + Characters.size()> keys{};
  std::size_t at = 0;
  for (const KeyName& key : NamedKeys) keys[at++] = key;
  for (std::size_t i = 0; i < Characters.size(); ++i) {
    // The name is a view of one character inside the long string, with no terminator after it, so
    // its length must be respected.
    keys[at++] = {static_cast<uint16_t>(Characters[i]), Characters.substr(i, 1), WideCharacters.substr(i, 1)};
  }
  return keys;
}();

namespace pad = pad_button;

// A, X and Y are names of letter keys too, so buttons have a table and lookups of their own. The
// "Pad" in the arrow labels tells them from the arrow keys.
constexpr std::array AllButtons{
    ButtonName{pad::A, "A", L"A"},
    ButtonName{pad::X, "X", L"X"},
    ButtonName{pad::Y, "Y", L"Y"},
    ButtonName{pad::Back, "Back", L"Back"},
    ButtonName{pad::Start, "Start", L"Start"},
    ButtonName{pad::DpadUp, "DpadUp", L"Pad \u2191"},
    ButtonName{pad::DpadDown, "DpadDown", L"Pad \u2193"},
    ButtonName{pad::DpadLeft, "DpadLeft", L"Pad \u2190"},
    ButtonName{pad::DpadRight, "DpadRight", L"Pad \u2192"},
};

// Names are read in any case.
bool SameName(std::string_view a, std::string_view b) {
  // Setting bit 0x20 turns 'A' (0x41) into 'a' (0x61) and leaves digits, which have it already,
  // unchanged. Passing both ends compares the lengths too, so "F" does not match "F1".
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) { return (x | 0x20) == (y | 0x20); });
}

// Free places hold `none`, so without the first test asking for `none` would match every control
// with a place to spare.
template <typename Value>
bool Holds(const std::array<Value, MostPresses>& values, Value value, Value none) {
  return value != none && std::find(values.begin(), values.end(), value) != values.end();
}

}  // namespace

bool ControlPresses::HasKey(uint16_t key) const { return Holds(keys, key, NoKey); }
bool ControlPresses::HasButton(uint8_t button) const { return Holds(buttons, button, NoButton); }

// The first control in the order of Controls wins if several hold the key; NoKey belongs to none.
std::optional<ControlId> ControlMap::KeyUser(uint16_t key) const {
  for (const ControlInfo& control : Controls) {
    if ((*this)[control.id].HasKey(key)) return control.id;
  }
  return std::nullopt;
}

std::optional<ControlId> ControlMap::ButtonUser(uint8_t button) const {
  for (const ControlInfo& control : Controls) {
    if ((*this)[control.id].HasButton(button)) return control.id;
  }
  return std::nullopt;
}

// Each control gets its keys first, then its buttons, with free places filled by NoKey or
// NoButton. No key is given to two controls, so KeyUser's answer here does not depend on the order
// of Controls.
ControlMap DefaultControls() {
  ControlMap map;
  map[ControlId::Left] = {{KeyLeft, NoKey}, {pad::DpadLeft, NoButton}};
  map[ControlId::Right] = {{KeyRight, NoKey}, {pad::DpadRight, NoButton}};
  map[ControlId::Down] = {{KeyDown, NoKey}, {pad::DpadDown, NoButton}};
  map[ControlId::Turn] = {{KeyUp, NoKey}, {pad::DpadUp, pad::X}};
  map[ControlId::Drop] = {{KeyReturn, NoKey}, {pad::A, NoButton}};
  map[ControlId::Pause] = {{'P', KeyPause}, {pad::Y, NoButton}};
  map[ControlId::New] = {{KeyF1, NoKey}, {pad::Start, NoButton}};
  map[ControlId::Menu] = {{KeyF2, NoKey}, {pad::Back, NoButton}};
  return map;
}

const KeyName* FindKeyName(uint16_t key) {
  const auto found =
      std::find_if(AllKeys.begin(), AllKeys.end(), [key](const KeyName& named) { return named.key == key; });
  return found == AllKeys.end() ? nullptr : &*found;
}

// Compares with the name, not the label: "pageup" finds Page Up, "page up" with its space finds
// nothing.
const KeyName* FindKeyName(std::string_view name) {
  const auto found =
      std::find_if(AllKeys.begin(), AllKeys.end(), [name](const KeyName& key) { return SameName(key.name, name); });
  return found == AllKeys.end() ? nullptr : &*found;
}

const ButtonName* FindButtonName(uint8_t button) {
  const auto found = std::find_if(AllButtons.begin(), AllButtons.end(),
                                  [button](const ButtonName& named) { return named.button == button; });
  return found == AllButtons.end() ? nullptr : &*found;
}

// Arrows need their full name here: "dpadup" is found, while "up" names only a key.
const ButtonName* FindButtonName(std::string_view name) {
  const auto found = std::find_if(AllButtons.begin(), AllButtons.end(),
                                  [name](const ButtonName& button) { return SameName(button.name, name); });
  return found == AllButtons.end() ? nullptr : &*found;
}

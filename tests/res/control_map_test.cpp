// The one map of the commands' keys and buttons: the phone's by default, every one of them named
// for the settings, and the accelerator table built from it.
#include "res/control_map.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "res/resource_tables.h"

namespace {

constexpr uint8_t Plain = AcceleratorResource::VirtKey | AcceleratorResource::NoInvert;
constexpr uint8_t Ctrl = Plain | AcceleratorResource::Control;
constexpr uint8_t Button = AcceleratorResource::PadButton | AcceleratorResource::NoInvert;

bool Same(const AcceleratorResource& a, const AcceleratorResource& b) {
  return a.flags == b.flags && a.key == b.key && a.command == b.command;
}

// The phone's table, as it always was, with the gamepad's buttons of the same meaning after it.
TEST(ControlMapTest, ThePhonesKeysMakeThePhonesAcceleratorTable) {
  namespace fw = framework_command;
  const std::vector<AcceleratorResource> phone{
      {Plain, 0x25, ID_CMD_LEFT},
      {Plain, 0x0D, ID_CMD_ENTER},
      {Plain, 0x27, ID_CMD_RIGHT},
      {Plain, 0x28, ID_CMD_DOWN},
      {Ctrl, 'C', fw::EditCopy},
      {Ctrl, 'X', fw::EditCut},
      {Ctrl, 'V', fw::EditPaste},
      {Ctrl, 'Z', fw::EditUndo},
      {Ctrl, 'N', fw::FileNew},
      {Plain, 0x26, ID_CMD_ROTATE},
      {Plain, 'P', ID_CMD_PAUSE},
      {Plain, 0x13, ID_CMD_PAUSE},
      {Plain | AcceleratorResource::Once, 'M', ID_CMD_SOUND},
      {Button, pad_button::DpadLeft, ID_CMD_LEFT},
      {Button, pad_button::DpadRight, ID_CMD_RIGHT},
      {Button, pad_button::DpadDown, ID_CMD_DOWN},
      {Button, pad_button::DpadUp, ID_CMD_ROTATE},
      {Button, pad_button::X, ID_CMD_ROTATE},
      {Button, pad_button::A, ID_CMD_ENTER},
      {Button, pad_button::Y, ID_CMD_PAUSE},
  };
  const std::vector<AcceleratorResource> built = AcceleratorsFor(DefaultControls());
  ASSERT_EQ(built.size(), phone.size());
  for (std::size_t i = 0; i < phone.size(); ++i) EXPECT_TRUE(Same(built[i], phone[i])) << "entry " << i;
  const auto loaded = FindAcceleratorResource(IDR_MAINFRAME);
  EXPECT_TRUE(std::equal(loaded.begin(), loaded.end(), phone.begin(), phone.end(), Same));
}

// Every key and button of the phone's has a name the settings can write, and no two commands share
// one.
TEST(ControlMapTest, ThePhonesKeysAreNamedAndNoTwoCommandsShareOne) {
  const ControlMap phone = DefaultControls();
  std::set<uint16_t> keys;
  std::set<uint8_t> buttons;
  for (const ControlInfo& control : Controls) {
    for (const uint16_t key : phone[control.id].keys) {
      if (key == NoKey) continue;
      ASSERT_NE(FindKeyName(key), nullptr) << control.name;
      EXPECT_EQ(FindKeyName(FindKeyName(key)->name), FindKeyName(key));
      EXPECT_TRUE(keys.insert(key).second) << control.name;
      EXPECT_EQ(phone.KeyUser(key), control.id);
    }
    for (const uint8_t button : phone[control.id].buttons) {
      if (button == NoButton) continue;
      ASSERT_NE(FindButtonName(button), nullptr) << control.name;
      EXPECT_TRUE(buttons.insert(button).second) << control.name;
      EXPECT_EQ(phone.ButtonUser(button), control.id);
    }
  }
}

// Names are read in any case; what leaves dialogs (Escape, a pad's B) and M, the sound's, are no
// command's.
TEST(ControlMapTest, NamesAreReadInAnyCaseAndTheKeysOfTheProgramsOwnHaveNone) {
  ASSERT_NE(FindKeyName("pageup"), nullptr);
  EXPECT_EQ(FindKeyName("pageup")->key, 0x21);
  EXPECT_EQ(FindKeyName("w")->key, 'W');
  EXPECT_EQ(FindButtonName("DPADUP")->button, pad_button::DpadUp);
  for (const uint16_t key : {uint16_t{'M'}, uint16_t{0x1B}, uint16_t{0x10}, uint16_t{0x11}, uint16_t{0x7A}}) {
    EXPECT_EQ(FindKeyName(key), nullptr) << key;
  }
  EXPECT_EQ(FindKeyName("M"), nullptr);
  EXPECT_EQ(FindKeyName("Escape"), nullptr);
  EXPECT_EQ(FindKeyName(""), nullptr);
  EXPECT_EQ(FindButtonName(pad_button::B), nullptr);
  EXPECT_EQ(FindButtonName("b"), nullptr);
}

}  // namespace

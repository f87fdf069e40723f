/*
 * Checks which key messages an accelerator table turns into commands. Each case sets the modifier
 * state, hands one message to Translate and compares its answer and the commands that reached a
 * recording window.
 */
#include "platform/fw/accelerators.h"

#include <gtest/gtest.h>

#include "platform/fw/win_app.h"
#include "platform/win/desktop_state.h"
#include "platform/win/messages.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window.h"
#include "res/resource_ids.h"

namespace {

// Global because the window procedure is a plain function and has no object to record into.
std::vector<WPARAM> g_commands;
LRESULT CommandRecorder(HWND, UINT message, WPARAM wParam, LPARAM) {
  if (message == WM_COMMAND) g_commands.push_back(wParam);
  return 0;
}

// Sets the modifier state as a key event with these modifiers would.
void HoldModifiers(uint32_t modifiers) {
  NativeEvent event;
  event.kind = NativeEvent::Kind::KeyUp;
  event.key = VK_SHIFT;
  event.modifiers = modifiers;
  // The state stays until the next event, so each case sets its own and the test ends by clearing
  // it.
  DispatchNativeEvent(event);
}

TEST(AcceleratorTableTest, KeyDownsWithExactlyTheirModifiersBecomeCommands) {
  const CAcceleratorTable table({{FVIRTKEY, static_cast<uint16_t>(VK_LEFT), ID_CMD_LEFT},
                                 {FVIRTKEY | FCONTROL, 'N', ID_FILE_NEW},
                                 {FVIRTKEY | FCONTROL, 'C', framework_command::EditCopy},
                                 {FVIRTKEY | FONCE, 'M', ID_CMD_SOUND}});
  const HWND target = CreateWindowW(&CommandRecorder);
  struct Case {
    UINT message;
    WPARAM key;
    LPARAM lParam;
    uint32_t modifiers;
    // Kept apart from the command, since a key can be taken without giving one, as the held M is.
    bool translated;
    // 0 means that no command may arrive.
    WPARAM command;
  };
  const Case cases[] = {
      {WM_KEYDOWN, VK_LEFT, 1, 0, true, ID_CMD_LEFT},
      {WM_KEYDOWN, VK_LEFT, 1 | KEY_WAS_DOWN, 0, true, ID_CMD_LEFT},  // an auto-repeat is one command too
      {WM_KEYDOWN, VK_LEFT, 1, MOD_CONTROL_DOWN, false, 0},           // Ctrl+Left is no entry
      {WM_KEYDOWN, 'N', 1, MOD_CONTROL_DOWN, true, ID_FILE_NEW},
      {WM_KEYDOWN, 'N', 1, 0, false, 0},  // N alone is no entry
      {WM_KEYDOWN, 'C', 1, MOD_CONTROL_DOWN | MOD_SHIFT_DOWN, false, 0},
      {WM_KEYUP, VK_LEFT, 1 | KEY_WAS_DOWN, 0, false, 0},
      {WM_KEYDOWN, VK_RIGHT, 1, 0, false, 0},
      {WM_KEYDOWN, 'M', 1, 0, true, ID_CMD_SOUND},
      {WM_KEYDOWN, 'M', 1 | KEY_WAS_DOWN, 0, true, 0},  // taken, but a held M gives its command once
  };
  for (const Case& c : cases) {
    g_commands.clear();
    HoldModifiers(c.modifiers);
    const MSG msg{target, c.message, c.key, c.lParam};
    EXPECT_EQ(table.Translate(target, msg) != FALSE, c.translated) << c.key << " " << c.modifiers;
    // No message loop runs in between, so the command must arrive during Translate itself.
    // Comparing the whole list also catches a command sent twice.
    EXPECT_EQ(g_commands, c.command != 0 ? std::vector<WPARAM>{c.command} : std::vector<WPARAM>{}) << c.key;
  }
  HoldModifiers(0);
  DestroyWindow(target);
}

}  // namespace

#pragma once

#include <utility>
#include <vector>

#include "platform/fw/resources.h"
#include "platform/win/message_queue.h"

// An accelerator table: key presses that become commands before they are dispatched. Every
// key-down, auto-repeats included, whose key and modifiers match an entry becomes that entry's
// command, sent to the target window as WM_COMMAND; the key itself then goes no further. An
// auto-repeat of an entry marked FONCE goes no further either, but gives no command. A key that a
// gamepad's button gave matches only the entries of that button (FPADBUTTON), whatever the key and
// the modifiers, and the keyboard's keys only the others.
class CAcceleratorTable {
 public:
  CAcceleratorTable() = default;
  explicit CAcceleratorTable(std::vector<ACCEL> entries) : m_entries(std::move(entries)) {}

  // TRUE when the message was a key-down that an entry turned into a command.
  BOOL Translate(HWND hWndTarget, const MSG& msg) const;
  bool IsEmpty() const { return m_entries.empty(); }

 private:
  std::vector<ACCEL> m_entries;
};

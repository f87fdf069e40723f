#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/fw/dialog.h"
#include "res/control_map.h"
#include "shell/preferences.h"

// The preferences (template 103), over the whole window as the other dialogs are: the starting
// level, the key and the pad button of each command, the patterns, steady messages and the sound.
// A key (or a button) is set by pressing its button, then the key on the keyboard (or the button
// on the pad); a key that another command has is refused, with a line that says whose it is, and
// Escape (a pad's B) keeps the one there was; the pad while a key is awaited, or the keyboard
// while a button is, goes on steering the dialog. There is nothing to cancel: the dialog closes by
// Done, its title bar's OK, Escape or B, and what it chose holds whichever way it closed.
class CPreferencesDlg : public CDialog {
 public:
  // steadyNow: whether the messages stand still now, which the chosen preferences may not say.
  CPreferencesDlg(Preferences chosen, bool steadyNow, bool soundOn);

  BOOL OnInitDialog() override;
  BOOL PreTranslateMessage(MSG* pMsg) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

  const Preferences& Chosen() const { return m_chosen; }
  bool SoundOn() const { return m_bSoundOn; }
  // The line that tells what the last press did, or what the dialog waits for.
  const std::wstring& Line() const { return m_line; }

 protected:
  // The rows fill the screen: one column when it stands upright, two when it lies down.
  std::vector<RECT> LayOut(const RECT& client) override;

 private:
  enum class Waiting { Nothing, Key, Button };

  void ShowChoices();
  void Tell(const std::wstring& line);
  void Wait(Waiting what, ControlId control);
  // The key (or the button) pressed for the command awaited: given it, or refused with a line.
  void Take(uint16_t press);

  Preferences m_chosen;
  bool m_bSteadyNow;
  bool m_bSoundOn;
  std::wstring m_line;
  Waiting m_waiting = Waiting::Nothing;
  ControlId m_waitingFor = ControlId::Left;
};

// The labels of a command's keys and buttons, as the preferences show them: "P/Pause"; "none".
std::wstring KeysLabel(const ControlPresses& presses);
std::wstring ButtonsLabel(const ControlPresses& presses);

#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "persist/settings_file.h"
#include "res/control_map.h"

// What the player may choose beyond the phone's game, each off (the phone's) until chosen: kept in
// the settings file, one line each beside the sound's.
struct Preferences {
  int32_t startingLevel = 1;                // level=N, 1 to 20: where new games start
  ControlMap controls = DefaultControls();  // key.COMMAND=KEY [KEY], pad.COMMAND=BUTTON [BUTTON]
  bool patterns = false;                    // patterns=on|off: each colour's cells carry a mark
  // steady=on|off: the waiting messages stay on instead of blinking. None until the player chooses:
  // then the system's wish for less motion decides.
  std::optional<bool> steadyMessages;

  bool operator==(const Preferences&) const = default;
};

// A line of the settings that was there but could not be taken: it is left as it stands, and its
// choice is the default.
struct DamagedSetting {
  std::string line;  // name=value
  std::string why;   // what is wrong and what holds instead
};

// The preferences the lines choose; every line of theirs that is damaged is in `damaged`, once.
Preferences ReadPreferences(const SettingsText& settings, std::vector<DamagedSetting>& damaged);

using SettingsLine = std::pair<std::string, std::string>;  // name, value

// The lines that keep `chosen`, for what differs from `before`: the others stand in the file as
// they are.
std::vector<SettingsLine> PreferenceLines(const Preferences& chosen, const Preferences& before);

// "on" or "off" in any case; nothing for any other value.
std::optional<bool> OnOffValue(std::string_view value);
const char* OnOrOff(bool on);

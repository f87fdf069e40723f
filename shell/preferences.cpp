/*
 * Turns the settings' lines into Preferences and back. Reading starts from the defaults and lets
 * each line that parses replace its own choice, while a refused line is reported and changes
 * nothing. Keys and gamepad buttons go through one template, which reads all the lines of a kind
 * before it settles commands that claim the same press. Writing compares two Preferences and
 * yields lines only for what differs, under the same names that reading looks up.
 */
#include "shell/preferences.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "game/game_fields.h"

namespace {

constexpr const char* LevelName = "level";
constexpr const char* PatternsName = "patterns";
constexpr const char* SteadyName = "steady";
constexpr std::string_view KeyPrefix = "key.";
constexpr std::string_view PadPrefix = "pad.";

std::string KeyLineName(const ControlInfo& control) { return std::string(KeyPrefix) + std::string(control.name); }
std::string PadLineName(const ControlInfo& control) { return std::string(PadPrefix) + std::string(control.name); }

// The words are views into the caller's text, so that text must outlive them. Runs of blanks count
// as one separator, and a blank text gives no words.
std::vector<std::string_view> Words(std::string_view text) {
  std::vector<std::string_view> words;
  while (!text.empty()) {
    const std::size_t start = text.find_first_not_of(" \t");
    if (start == std::string_view::npos) break;
    // For the last word find_first_of gives npos, the largest size, and min turns it into the
    // text's end. In "P  Pause" the first word ends at 1; what remains has its word from 2 to
    // min(npos, 7) = 7.
    const std::size_t end = std::min(text.find_first_of(" \t", start), text.size());
    words.push_back(text.substr(start, end - start));
    text.remove_prefix(end);
  }
  return words;
}

// Up to MostPresses names, each of a key (or button) that `find` knows, none twice; nothing for any
// other value.
template <typename Value, typename Find>
std::optional<std::array<Value, MostPresses>> ReadPresses(std::string_view value, Value none, Find find) {
  const std::vector<std::string_view> words = Words(value);
  if (words.empty() || words.size() > MostPresses) return std::nullopt;
  std::array<Value, MostPresses> presses;
  // Unused places must hold `none`: PressesValue skips them, and the search for repeats below
  // looks through the whole array, filled or not.
  presses.fill(none);
  for (std::size_t i = 0; i < words.size(); ++i) {
    const std::optional<Value> press = find(words[i]);
    if (!press || std::find(presses.begin(), presses.end(), *press) != presses.end()) return std::nullopt;
    presses[i] = *press;
  }
  return presses;
}

template <typename Value, typename Name>
std::string PressesValue(const std::array<Value, MostPresses>& presses, Value none, Name name) {
  std::string text;
  for (const Value press : presses) {
    if (press == none) continue;
    if (!text.empty()) text += ' ';
    text += name(press);
  }
  return text;
}

std::string KeysValue(const ControlPresses& presses) {
  // The name is used without a null check, so each key in a ControlPresses must be one that
  // FindKeyName knows. ReadPresses takes only words that this lookup finds.
  return PressesValue(presses.keys, NoKey, [](uint16_t key) { return std::string(FindKeyName(key)->name); });
}

std::string ButtonsValue(const ControlPresses& presses) {
  return PressesValue(presses.buttons, NoButton,
                      [](uint8_t button) { return std::string(FindButtonName(button)->name); });
}

// Which of the keys (or of the buttons) the file gave, command by command.
using FromFile = std::array<bool, Controls.size()>;

// Two commands that share a key, or a button, cannot both have it: the one whose line gave it last
// keeps its default instead, and its line is named.
template <typename Value, typename Member, typename Describe>
void SettleClashes(ControlMap& controls, Member member, Value none, FromFile& fromFile, const SettingsText& settings,
                   const std::string& what, Describe lineName, std::vector<DamagedSetting>& damaged) {
  const ControlMap defaults = DefaultControls();
  // Putting a default back can cause a new clash, so the search starts again after each one. Say
  // command 0 defaults to A and 1 to B, and the file gives 0 B and 2 A: the first pass returns 0
  // to A, which now clashes with 2, and the second pass returns 2 to its default. Each pass clears
  // one fromFile flag, so the loop ends.
  for (;;) {
    std::optional<std::pair<std::size_t, std::size_t>> clash;
    for (std::size_t a = 0; a < Controls.size() && !clash; ++a) {
      for (std::size_t b = a + 1; b < Controls.size() && !clash; ++b) {
        for (const Value value : controls.presses[a].*member) {
          const auto& other = controls.presses[b].*member;
          if (value != none && std::find(other.begin(), other.end(), value) != other.end()) clash = std::pair{a, b};
        }
      }
    }
    if (!clash) return;
    // The defaults never clash: one of the two came from the file.
    const std::size_t loser = fromFile[clash->second] ? clash->second : clash->first;
    // The pair is in the order of Controls, not of the lines in the file: when both came from the
    // file, the command later in Controls gives way.
    const std::size_t keeper = loser == clash->second ? clash->first : clash->second;
    const std::string name = lineName(Controls[loser]);
    const std::string loserName(Controls[loser].name);
    damaged.push_back({name + "=" + settings.Value(name).value_or(""),
                       "it gives " + loserName + " " + what + " that " + std::string(Controls[keeper].name) + " has; " +
                           loserName + " keeps the phone's"});
    // All the loser's presses of this kind go back, including one that clashed with nothing.
    controls.presses[loser].*member = defaults.presses[loser].*member;
    // The command now holds its default, so in a later clash the other one has to give way.
    fromFile[loser] = false;
  }
}

// Every command's line of one kind (key.NAME or pad.NAME), then the clashes between them settled.
template <typename Value, typename Member, typename LineName, typename Find>
void ReadControlLines(const SettingsText& settings, ControlMap& controls, Member member, Value none, LineName lineName,
                      Find find, const std::string& kind, std::vector<DamagedSetting>& damaged) {
  FromFile fromFile{};
  for (const ControlInfo& control : Controls) {
    const std::string name = lineName(control);
    const std::optional<std::string> value = settings.Value(name);
    if (!value) continue;
    if (const auto presses = ReadPresses<Value>(*value, none, find)) {
      controls[control.id].*member = *presses;
      // Indexed by id here but by place in Controls in SettleClashes, so each control's id must
      // equal its place there.
      fromFile[static_cast<std::size_t>(control.id)] = true;
    } else {
      damaged.push_back({name + "=" + *value, "it names no " + kind +
                                                  ", or one a command cannot have, or more than two; " +
                                                  std::string(control.name) + " keeps the phone's"});
    }
  }
  // Only after all the lines are in: two commands that swap their keys would look like a clash
  // while just the first had been read.
  SettleClashes(controls, member, none, fromFile, settings, "a " + kind, lineName, damaged);
}

}  // namespace

std::optional<bool> OnOffValue(std::string_view value) {
  const auto is = [value](std::string_view word) {
    return value.size() == word.size() && std::equal(value.begin(), value.end(), word.begin(), word.end(),
                                                     [](char a, char b) { return (a | 0x20) == b; });
  };
  if (is("on")) return true;
  if (is("off")) return false;
  return std::nullopt;
}

const char* OnOrOff(bool on) { return on ? "on" : "off"; }

Preferences ReadPreferences(const SettingsText& settings, std::vector<DamagedSetting>& damaged) {
  Preferences chosen;
  const auto named = [&](const std::string& name, const std::string& value, std::string why) {
    damaged.push_back({name + "=" + value, std::move(why)});
  };
  if (const std::optional<std::string> value = settings.Value(LevelName)) {
    int32_t level = 0;
    const auto [end, status] = std::from_chars(value->data(), value->data() + value->size(), level);
    // from_chars stops at the first character that is no digit, so the end is checked too: "12x"
    // leaves end at the x and is refused. A number too big for int32_t fails by its status, and 0
    // by the range.
    if (status == std::errc() && end == value->data() + value->size() && level >= 1 && level <= MaxLevel) {
      chosen.startingLevel = level;
    } else {
      named(LevelName, *value, "it is no level from 1 to 20; new games start at level 1");
    }
  }
  if (const std::optional<std::string> value = settings.Value(PatternsName)) {
    const std::optional<bool> on = OnOffValue(*value);
    if (!on) named(PatternsName, *value, "it says neither on nor off; the pieces are told apart by colour alone");
    chosen.patterns = on.value_or(false);
  }
  if (const std::optional<std::string> value = settings.Value(SteadyName)) {
    // A damaged value leaves this empty, just as a missing line does, so it still counts as not
    // chosen.
    chosen.steadyMessages = OnOffValue(*value);
    if (!chosen.steadyMessages) named(SteadyName, *value, "it says neither on nor off; the messages blink");
  }
  // Keys and buttons are read and settled apart, so a key and a button with the same number never
  // clash.
  ReadControlLines<uint16_t>(
      settings, chosen.controls, &ControlPresses::keys, NoKey, KeyLineName,
      [](std::string_view word) {
        const KeyName* key = FindKeyName(word);
        return key != nullptr ? std::optional(key->key) : std::nullopt;
      },
      "key", damaged);
  ReadControlLines<uint8_t>(
      settings, chosen.controls, &ControlPresses::buttons, NoButton, PadLineName,
      [](std::string_view word) {
        const ButtonName* button = FindButtonName(word);
        return button != nullptr ? std::optional(button->button) : std::nullopt;
      },
      "gamepad button", damaged);
  return chosen;
}

std::vector<SettingsLine> PreferenceLines(const Preferences& chosen, const Preferences& before) {
  std::vector<SettingsLine> lines;
  if (chosen.startingLevel != before.startingLevel) lines.emplace_back(LevelName, std::to_string(chosen.startingLevel));
  if (chosen.patterns != before.patterns) lines.emplace_back(PatternsName, OnOrOff(chosen.patterns));
  // No line can say "not chosen", so an empty choice is left out even where `before` had one.
  if (chosen.steadyMessages && chosen.steadyMessages != before.steadyMessages) {
    lines.emplace_back(SteadyName, OnOrOff(*chosen.steadyMessages));
  }
  for (const ControlInfo& control : Controls) {
    const ControlPresses& now = chosen.controls[control.id];
    const ControlPresses& then = before.controls[control.id];
    // The places are compared in order, so the same two keys the other way round count as a
    // change. A changed line carries all the command's keys, not just the new one.
    if (now.keys != then.keys) lines.emplace_back(KeyLineName(control), KeysValue(now));
    if (now.buttons != then.buttons) lines.emplace_back(PadLineName(control), ButtonsValue(now));
  }
  return lines;
}

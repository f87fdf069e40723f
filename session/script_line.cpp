/*
 * Converts between a line of script text and a ScriptCommand, in both directions. ParseScriptLine
 * cuts the line into words, chooses a branch by the first one, checks the number of arguments
 * before it reads one, and fills the fields that command uses. ScriptLineOf builds the text again
 * from the same words, so a change to a command's syntax has to be made in both functions. Nothing
 * is kept from one call to the next.
 */
#include "session/script_line.h"

#include <charconv>
#include <cstdint>
#include <vector>

#include "game/game_fields.h"
#include "persist/saved_game_hex.h"
#include "session/quoted.h"

namespace {

// Runs of blanks count as one separator, so no word is ever empty, and '\r' is among them, so a
// line ending in CR LF parses like any other. The words are views into line and must not outlive
// its text.
std::vector<std::string_view> SplitWords(std::string_view line) {
  std::vector<std::string_view> words;
  std::size_t at = 0;
  while (at < line.size()) {
    const std::size_t start = line.find_first_not_of(" \t\r", at);
    if (start == std::string_view::npos) break;
    const std::size_t end = line.find_first_of(" \t\r", start);
    // An end of npos, passed on as the length, takes everything up to the end of the line.
    words.push_back(line.substr(start, end == std::string_view::npos ? end : end - start));
    at = end == std::string_view::npos ? line.size() : end;
  }
  return words;
}

// The result is false in every case, so that a caller can report and give up in one return
// statement.
bool Fail(std::string& error, std::string message) {
  error = std::move(message);
  return false;
}

// Needs at least the verb in words, since the subtraction would wrap on an empty list; min and max
// leave the verb out. For "tilt 3", given is 1 and both bounds are 2: "'tilt' takes 2 arguments,
// got 1".
bool ExpectArguments(const std::vector<std::string_view>& words, std::size_t min, std::size_t max, std::string& error) {
  const std::size_t given = words.size() - 1;
  if (given >= min && given <= max) return true;
  // Appended piece by piece: a literal prepended to a temporary string is what g++ 12 at -O3
  // wrongly reports as overlapping copies (-Wrestrict).
  std::string message = "'";
  // Goes in without Quoted, because the verb has already matched a known word by the time its
  // arguments are counted.
  message += words[0];
  message += "' takes ";
  message += min == max ? std::to_string(min) : std::to_string(min) + " to " + std::to_string(max);
  message += max == 1 ? " argument" : " arguments";
  message += ", got " + std::to_string(given);
  return Fail(error, std::move(message));
}

// On failure value keeps what it held, as ParseInteger writes it only on success.
bool ParseArgument(std::string_view word, const char* what, int64_t min, int64_t max, int64_t& value,
                   std::string& error) {
  if (ParseInteger(word, min, max, value)) return true;
  return Fail(error, std::string("bad ") + what + " " + Quoted(word) + ": expected an integer from " +
                         std::to_string(min) + " to " + std::to_string(max));
}

// The match is exact, case included; value is left alone when neither word fits.
bool ParseOnOff(std::string_view word, std::string_view yes, std::string_view no, bool& value, std::string& error) {
  if (word == yes || word == no) {
    value = word == yes;
    return true;
  }
  return Fail(error, "expected '" + std::string(yes) + "' or '" + std::string(no) + "', got " + Quoted(word));
}

// "left, right, ... or pause".
std::string KeyWordList() {
  std::string list;
  for (std::size_t i = 0; i < GameKeys.size(); ++i) {
    if (i > 0) list += i + 1 == GameKeys.size() ? " or " : ", ";
    list += GameKeys[i].word;
  }
  return list;
}

std::string OnOff(bool on, std::string_view yes, std::string_view no) { return std::string(on ? yes : no); }

}  // namespace

bool ParseInteger(std::string_view text, int64_t min, int64_t max, int64_t& value) {
  // Checked before front() is called, which an empty view does not allow.
  if (text.empty() || text.front() == '+') return false;
  // Catches "-0", which would otherwise parse to 0 and pass the range check.
  if (min >= 0 && text.front() == '-') return false;
  int64_t parsed = 0;
  const auto [end, status] = std::from_chars(text.data(), text.data() + text.size(), parsed);
  // A number too large for 64 bits shows in status; trailing text, as in "5x", shows in end, which
  // then stops at the x.
  if (status != std::errc() || end != text.data() + text.size()) return false;
  if (parsed < min || parsed > max) return false;
  value = parsed;
  return true;
}

// When it returns false, command may already be partly filled, often with its kind set, so callers
// must go by the result alone.
bool ParseScriptLine(std::string_view line, ScriptCommand& command, std::string& error) {
  // Clears what an earlier line left behind; the branches below also count on the defaults, such
  // as Skip for a blank line and on = true for a bare "new".
  command = ScriptCommand{};
  // A NUL would end a file name early, and no command holds one.
  if (line.find('\0') != std::string_view::npos) return Fail(error, "the line holds a NUL byte");
  const std::vector<std::string_view> words = SplitWords(line);
  if (words.empty() || words[0].front() == '#') return true;  // blank line or comment

  namespace word = script_word;
  const std::string_view verb = words[0];
  if (verb == word::Tick) {
    if (!ExpectArguments(words, 0, 1, error)) return false;
    command.kind = ScriptCommand::Kind::Tick;
    command.count = 1;
    // A bare "tick" stops at the first test and keeps the count of 1 set above.
    return words.size() == 1 || ParseArgument(words[1], "tick count", 1, INT32_MAX, command.count, error);
  }
  if (verb == word::Key) {
    if (!ExpectArguments(words, 1, 1, error)) return false;
    for (const GameKey& key : GameKeys) {
      if (words[1] == key.word) {
        command.kind = ScriptCommand::Kind::Key;
        command.key = key.id;
        return true;
      }
    }
    return Fail(error, "unknown key " + Quoted(words[1]) + ": expected " + KeyWordList());
  }
  if (verb == word::Wheel) {
    if (!ExpectArguments(words, 1, 1, error)) return false;
    command.kind = ScriptCommand::Kind::Wheel;
    if (!ParseArgument(words[1], "wheel steps", INT32_MIN, INT32_MAX, command.count, error)) return false;
    // Zero lies inside the range just checked but has no direction, so it is refused separately.
    return command.count != 0 || Fail(error, "wheel steps must not be 0");
  }
  if (verb == word::Tilt) {
    if (!ExpectArguments(words, 2, 2, error)) return false;
    // Parsed at 64 bits first; the int16_t limits passed below make the later casts lossless.
    int64_t portrait = 0;
    int64_t landscape = 0;
    if (!ParseArgument(words[1], "portrait tilt", INT16_MIN, INT16_MAX, portrait, error) ||
        !ParseArgument(words[2], "landscape tilt", INT16_MIN, INT16_MAX, landscape, error)) {
      return false;
    }
    command.kind = ScriptCommand::Kind::Tilt;
    command.portraitTilt = static_cast<int16_t>(portrait);
    command.landscapeTilt = static_cast<int16_t>(landscape);
    return true;
  }
  if (verb == word::Focus) {
    if (!ExpectArguments(words, 1, 1, error)) return false;
    command.kind = ScriptCommand::Kind::Focus;
    return ParseOnOff(words[1], word::On, word::Off, command.on, error);
  }
  if (verb == word::New) {
    if (!ExpectArguments(words, 0, 1, error)) return false;
    command.kind = ScriptCommand::Kind::New;
    // Tested ahead of the yes or no, since "ask" selects another kind instead of setting on.
    if (words.size() == 2 && words[1] == word::Ask) {
      command.kind = ScriptCommand::Kind::Ask;
      return true;
    }
    return words.size() == 1 || ParseOnOff(words[1], word::Yes, word::No, command.on, error);
  }
  if (verb == word::Answer) {
    if (!ExpectArguments(words, 1, 1, error)) return false;
    command.kind = ScriptCommand::Kind::Answer;
    return ParseOnOff(words[1], word::Yes, word::No, command.on, error);
  }
  if (verb == word::Clock) {
    if (!ExpectArguments(words, 1, 1, error)) return false;
    command.kind = ScriptCommand::Kind::Clock;
    return ParseArgument(words[1], "clock", 0, UINT32_MAX, command.count, error);
  }
  if (verb == word::Devices) {
    if (!ExpectArguments(words, 1, 1, error)) return false;
    command.kind = ScriptCommand::Kind::Devices;
    return ParseOnOff(words[1], word::On, word::Off, command.on, error);
  }
  if (verb == word::Start) {
    if (!ExpectArguments(words, 1, 1, error)) return false;
    command.kind = ScriptCommand::Kind::Start;
    // Leaves start unset, which is how the command says that no saved game was found.
    if (words[1] == word::None) return true;
    command.start = ParseSavedGameHex(words[1], error);
    // Here error already holds the decoder's reason, which is kept behind the new prefix.
    if (!command.start) error = "'start' takes 'none' or a saved game: " + error;
    return command.start.has_value();
  }
  if (verb == word::Level) {
    if (!ExpectArguments(words, 1, 1, error)) return false;
    command.kind = ScriptCommand::Kind::Level;
    return ParseArgument(words[1], "level", 1, MaxLevel, command.count, error);
  }
  if (verb == word::Size) {
    if (!ExpectArguments(words, 2, 2, error)) return false;
    int64_t width = 0;
    int64_t height = 0;
    if (!ParseArgument(words[1], "width", 0, MaxClientEdge, width, error) ||
        !ParseArgument(words[2], "height", 0, MaxClientEdge, height, error)) {
      return false;
    }
    command.kind = ScriptCommand::Kind::Size;
    command.width = static_cast<int32_t>(width);
    command.height = static_cast<int32_t>(height);
    return true;
  }
  if (verb == word::Save || verb == word::Close || verb == word::Frame) {
    // The name is cut from the line itself, not from words, to keep its inner blanks. verb points
    // into line, so the difference is its offset: in "save my game.bin" afterVerb is 4, start 5
    // and end 15, giving the 11 characters "my game.bin".
    const auto afterVerb = static_cast<std::size_t>(verb.data() - line.data()) + verb.size();
    const std::size_t start = line.find_first_not_of(" \t\r", afterVerb);
    const std::size_t end = line.find_last_not_of(" \t\r");
    if (start == std::string_view::npos || start > end) {
      std::string message = "'";
      message += verb;
      message += "' needs a file name";
      return Fail(error, std::move(message));
    }
    command.kind = verb == word::Save    ? ScriptCommand::Kind::Save
                   : verb == word::Close ? ScriptCommand::Kind::Close
                                         : ScriptCommand::Kind::Frame;
    command.file = line.substr(start, end + 1 - start);
    return true;
  }
  if (verb == word::Dump) {
    if (!ExpectArguments(words, 0, 0, error)) return false;
    command.kind = ScriptCommand::Kind::Dump;
    return true;
  }
  return Fail(error, "unknown command " + Quoted(verb));
}

// Checks nothing: a command with values the parser refuses, such as a wheel count of 0 or a file
// name with blanks at its ends, gives a line that does not read back as the same command.
std::string ScriptLineOf(const ScriptCommand& command) {
  namespace word = script_word;
  using Kind = ScriptCommand::Kind;
  // An empty rest adds no space after the verb.
  const auto line = [](std::string_view verb, const std::string& rest = {}) {
    return rest.empty() ? std::string(verb) : std::string(verb) + ' ' + rest;
  };
  switch (command.kind) {
    case Kind::Skip: return {};
    // A count of 1 is left out, as the parser supplies it for a bare "tick".
    case Kind::Tick: return line(word::Tick, command.count == 1 ? std::string() : std::to_string(command.count));
    case Kind::Key: return line(word::Key, std::string(GameKeyOf(command.key).word));
    case Kind::Wheel: return line(word::Wheel, std::to_string(command.count));
    case Kind::Tilt:
      return line(word::Tilt, std::to_string(command.portraitTilt) + ' ' + std::to_string(command.landscapeTilt));
    case Kind::Focus: return line(word::Focus, OnOff(command.on, word::On, word::Off));
    // A New that asks nothing, or is answered yes, is written without its answer.
    case Kind::New: return line(word::New, command.on ? std::string() : std::string(word::No));
    case Kind::Size: return line(word::Size, std::to_string(command.width) + ' ' + std::to_string(command.height));
    case Kind::Dump: return line(word::Dump);
    case Kind::Save: return line(word::Save, command.file);
    case Kind::Close: return line(word::Close, command.file);
    case Kind::Frame: return line(word::Frame, command.file);
    case Kind::Clock: return line(word::Clock, std::to_string(command.count));
    case Kind::Devices: return line(word::Devices, OnOff(command.on, word::On, word::Off));
    case Kind::Start:
      return line(word::Start, command.start ? SavedGameHex(EncodeSavedGame(*command.start)) : std::string(word::None));
    case Kind::Ask: return line(word::New, std::string(word::Ask));
    case Kind::Answer: return line(word::Answer, OnOff(command.on, word::Yes, word::No));
    case Kind::Level: return line(word::Level, std::to_string(command.count));
  }
  // Reached only by a kind outside the enumeration, as each enumerator has its case above.
  return {};
}

#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "persist/saved_game.h"
#include "session/script_words.h"

// One line of a headless-player script, or of a recording of the window, which is one.
struct ScriptCommand {
  enum class Kind {
    Skip,
    Tick,
    Key,
    Wheel,
    Tilt,
    Focus,
    New,
    Size,
    Dump,
    Save,
    Close,
    Frame,
    Clock,
    Devices,
    Start,
    Ask,
    Answer,
    Level
  };
  using Key = GameKeyId;

  Kind kind = Kind::Skip;
  // tick: N >= 1; wheel: nonzero, its sign the direction; clock: milliseconds; level: 1..MaxLevel
  int64_t count = 0;
  Key key = Key::Left;
  int16_t portraitTilt = 0;  // tilt
  int16_t landscapeTilt = 0;
  bool on = true;     // focus and devices on/off; new and answer: the answer to the question
  int32_t width = 0;  // size
  int32_t height = 0;
  std::string file{};                // save, close, frame: the rest of the line, so that names may hold spaces
  std::optional<SavedGame> start{};  // start: the game resumed, or none
};

// The largest client edge the player accepts, in pixels: the largest a window of the program can
// have and its bitmaps can hold. The smallest is 0: a window smaller than its soft-key bar leaves
// the game's view no pixels.
inline constexpr int64_t MaxClientEdge = 32767;

// Parses one line. On a line that is not a command or has a bad argument, returns false and
// says what is wrong in error.
bool ParseScriptLine(std::string_view line, ScriptCommand& command, std::string& error);

// The line that ParseScriptLine reads back as this command, without its newline: what a
// recording writes. A skipped command is an empty line.
std::string ScriptLineOf(const ScriptCommand& command);

// Parses a whole decimal integer within [min, max]; no sign for min >= 0, no spaces, no suffix.
bool ParseInteger(std::string_view text, int64_t min, int64_t max, int64_t& value);

/*
 * Turns the argument list into a CommandLine in one pass from left to right, checking values as
 * they are read. The first fault ends the pass with an Error result, so a caller must look at
 * action before it uses the options. Rules that join several options wait until the pass is over,
 * because the options may come in any order. An option given twice keeps its last value.
 */
#include "tools/dropwheel-sim/options.h"

#include <cstdint>
#include <optional>

#include "game/game_fields.h"
#include "session/quoted.h"
#include "session/script_line.h"
#include "tools/dropwheel-sim/video.h"

// The limits here are written by hand: the 8 of --scale and the 20 of --level must follow
// MaxVideoScale and MaxLevel, which the parser checks against, and status 3 must follow
// ScheduleDiffers.
const char* const SimUsage =
    "usage: dropwheel-sim [--devices] [--size WxH] [--clock MS] [--load FILE] [--cues]\n"
    "                     [--level N] [--patterns] [--steady] [--write-in FOLDER]\n"
    "                     [--sleeping | --check-schedule] [--video FILE [--scale N]] [SCRIPT]\n"
    "Plays a game without a window, driven by SCRIPT (or standard input when SCRIPT is '-' or\n"
    "missing), one command a line: tick [N], key left|right|down|up|enter|pause, wheel N,\n"
    "tilt P L, focus on|off, new [yes|no|ask], answer yes|no, size W H, clock MS,\n"
    "devices on|off, start none|RECORD, level N, dump, save FILE, close FILE, frame FILE.\n"
    "--load FILE reads a saved game at start-up; the file is only read. save FILE writes the game\n"
    "whatever the state; close FILE writes it only while it runs or is paused, empties FILE when a\n"
    "confirmed New or a game's end has emptied the program's saved game since the start, and ends.\n"
    "frame FILE writes the last composed frame as a 24-bit BMP. These three write only with\n"
    "--write-in FOLDER, and only inside FOLDER (--write-in . for the current one); a name without a\n"
    "leading / is taken in FOLDER. --video FILE writes the run's frames as an animated PNG, 40 a\n"
    "second, magnified N times (1 to 8) with --scale. A script that 'dropwheel --record' wrote replays the recorded\n"
    "game. --cues prints each sound the game asks for, when it asks, as a line 'cue TICK NAME'.\n"
    "--level N (1 to 20) starts new games at level N, as a line 'level N' does from where it stands.\n"
    "--patterns draws each colour's cells with a mark of its own, in the frames and the video.\n"
    "--steady keeps the waiting messages on instead of blinking.\n"
    "--sleeping plays as the program runs: a tick that would find nothing to do runs only when a\n"
    "tick that may do something or another line comes, and a cue is printed with the tick whose\n"
    "time it is. --check-schedule plays the script both ways and compares every line printed and\n"
    "every frame shown; it prints nothing but the first difference, and ends with status 3 then.\n";

namespace {

// Starts from a fresh CommandLine, so whatever was read before the fault is dropped.
CommandLine Error(std::string message) {
  CommandLine result;
  result.action = CommandLine::Action::Error;
  result.error = std::move(message);
  return result;
}

// Splits at the first 'x': "480x588" gives "480" and "588". Both numbers go to locals first, so
// options keeps its old size when either is bad.
bool ParseSize(const std::string& text, SimOptions& options) {
  const std::size_t x = text.find('x');
  if (x == std::string::npos) return false;
  int64_t width = 0;
  int64_t height = 0;
  if (!ParseInteger(std::string_view(text).substr(0, x), 0, MaxClientEdge, width) ||
      !ParseInteger(std::string_view(text).substr(x + 1), 0, MaxClientEdge, height)) {
    return false;
  }
  options.width = static_cast<int32_t>(width);
  options.height = static_cast<int32_t>(height);
  return true;
}

}  // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
  CommandLine result;
  // script already holds "-" and scale 1 by default, so these flags are what tells an explicit '-'
  // or --scale 1 from none given.
  bool haveScript = false;
  bool haveScale = false;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    // Must name every option whose branch reads arguments[++i]: the check below is what keeps that
    // index inside the list. The value is taken as it stands, so "--load --cues" loads a file
    // named --cues.
    const bool takesValue = argument == "--size" || argument == "--clock" || argument == "--load" ||
                            argument == "--video" || argument == "--scale" || argument == "--write-in" ||
                            argument == "--level";
    if (takesValue && i + 1 == arguments.size()) return Error(argument + " needs a value");
    // Ends the pass at once: a fault before --help is still reported, one after it is not seen.
    if (argument == "--help" || argument == "-h") {
      result.action = CommandLine::Action::Help;
      return result;
    } else if (argument == "--devices") {
      result.options.devices = true;
    } else if (argument == "--cues") {
      result.options.cues = true;
    } else if (argument == "--patterns") {
      result.options.patterns = TilePatterns::On;
    } else if (argument == "--steady") {
      result.options.steadyMessages = true;
    } else if (argument == "--level") {
      const std::string& value = arguments[++i];
      int64_t level = 0;
      if (!ParseInteger(value, 1, MaxLevel, level)) {
        return Error("bad --level " + Quoted(value) + ": expected a level from 1 to " + std::to_string(MaxLevel));
      }
      result.options.startingLevel = static_cast<int32_t>(level);
    } else if (argument == "--sleeping") {
      result.options.sleeping = true;
    } else if (argument == "--check-schedule") {
      result.checkSchedule = true;
    } else if (argument == "--size") {
      const std::string& value = arguments[++i];
      if (!ParseSize(value, result.options)) {
        return Error("bad --size " + Quoted(value) + ": expected WxH, each from 0 to " + std::to_string(MaxClientEdge));
      }
    } else if (argument == "--clock") {
      const std::string& value = arguments[++i];
      // A 64-bit local holds the whole unsigned range: 4294967295 passes and the cast below loses
      // nothing.
      int64_t clock = 0;
      if (!ParseInteger(value, 0, UINT32_MAX, clock)) {
        return Error("bad --clock " + Quoted(value) + ": expected milliseconds from 0 to 4294967295");
      }
      result.options.clock = static_cast<uint32_t>(clock);
    } else if (argument == "--load") {
      result.options.load = arguments[++i];
    } else if (argument == "--write-in") {
      result.options.writeIn = arguments[++i];
      // An empty folder means none to the session, which would then refuse each file the script
      // writes, so it is refused here, before anything plays.
      if (result.options.writeIn.empty()) return Error("--write-in needs a folder ('.' for the current one)");
    } else if (argument == "--video") {
      result.video = arguments[++i];
      if (result.video.empty()) return Error("--video needs a file name");
    } else if (argument == "--scale") {
      const std::string& value = arguments[++i];
      int64_t scale = 0;
      if (!ParseInteger(value, 1, MaxVideoScale, scale)) {
        return Error("bad --scale " + Quoted(value) + ": expected a whole number from 1 to " +
                     std::to_string(MaxVideoScale));
      }
      result.scale = static_cast<int32_t>(scale);
      haveScale = true;
    } else if (argument.size() > 1 && argument[0] == '-') {
      // A lone '-' is too short for this test and goes on to be the script, standard input.
      return Error("unknown option " + Quoted(argument));
    } else if (haveScript) {
      return Error("more than one script given (" + Quoted(result.script) + " and " + Quoted(argument) + ")");
    } else {
      result.script = argument;
      haveScript = true;
    }
  }
  if (haveScale && result.video.empty()) return Error("--scale magnifies the video: it needs --video FILE");
  // CheckSchedule sets sleeping itself for each of its two runs, so a --sleeping given here would
  // be overwritten.
  if (result.checkSchedule && (result.options.sleeping || !result.video.empty())) {
    return Error("--check-schedule plays both schedules and films neither: not with --sleeping or --video");
  }
  if (!result.video.empty()) {
    // Stays 0 without a video, which is how the session knows that size lines need no check
    // against the video's limits.
    result.options.videoScale = result.scale;
    // Only the starting size is tested here, 480 x 588 when --size is absent; the session tests
    // the script's size lines as they come.
    if (const std::optional<std::string> tooLarge =
            VideoSizeRefusal(result.options.width, result.options.height, result.scale)) {
      return Error("--size with --scale: " + *tooLarge);
    }
  }
  return result;
}

/*
 * Turns the program's arguments into one request and holds the texts that answer the informational
 * ones. A single pass from left to right fills a ProgramCommandLine, and the first argument that
 * asks for a text, asks for the scores or is not understood ends it. Nothing is opened or printed
 * here.
 */
#include "shell/command_line.h"

#include "dropwheel/version.h"
#include "platform/win/wide_text.h"
#include "res/resource_tables.h"

const char* const ProgramUsage =
    "usage: dropwheel [--record FILE] [--mute] [--scores] [--help] [--version]\n"
    "Plays Dropwheel in a window. Keys: Left and Right move the piece, Up turns it, Down moves it\n"
    "one row down, Enter drops it (or resumes a paused game), P pauses, M turns sound off and on;\n"
    "F1 is \"New\", F2 opens \"Menu\". A gamepad's buttons and gestures on the game (tap, drag,\n"
    "flick) play it too.\n"
    "A game in progress is saved when the window closes and offered again at the next start.\n"
    "--record FILE writes everything played as a script that 'dropwheel-sim FILE' replays.\n"
    "--mute starts without sound for this run; M's choice is kept in the settings file.\n"
    "--scores prints the ten best games kept and ends, without opening a window.\n"
    "\"Preferences...\" in the menu chooses, and the settings file keeps, one line each:\n"
    "  sound=on|off        M's choice\n"
    "  level=N             the level new games start at, 1 to 20 (1)\n"
    "  key.CMD=KEY [KEY]   the keys of left, right, down, turn, drop, pause, new and menu\n"
    "  pad.CMD=BTN [BTN]   their gamepad buttons: A X Y Back Start DpadUp DpadDown DpadLeft\n"
    "                      DpadRight\n"
    "  patterns=on|off     each colour's pieces also carry a pattern (off)\n"
    "  steady=on|off       the waiting messages stay on instead of blinking (off)\n";

// The program's own name must not be in the list, since index 0 is parsed like the rest. An empty
// list gives Run. "--mute --version --bogus" gives Version with mute set, and --bogus is never
// looked at.
ProgramCommandLine ParseProgramCommandLine(const std::vector<std::string>& arguments) {
  ProgramCommandLine result;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    if (argument == "--record") {
      // The bound is tested first, so the next argument is read only when there is one. An empty
      // name is refused because an empty recordPath means no recording: the game would be played
      // unrecorded without a word.
      if (i + 1 == arguments.size() || arguments[i + 1].empty()) {
        result.action = ProgramCommandLine::Action::Error;
        result.error = "--record needs a file name";
        return result;
      }
      // The increment uses up the name, so even "--record --mute" records to a file called --mute.
      // Of two --record options the later one wins.
      result.recordPath = arguments[++i];
      continue;
    }
    if (argument == "--mute") {
      result.mute = true;
      continue;
    }
    if (argument == "--help" || argument == "-h") {
      result.action = ProgramCommandLine::Action::Help;
      return result;
    }
    if (argument == "--scores") {
      result.action = ProgramCommandLine::Action::Scores;
      return result;
    }
    if (argument == "--version") {
      result.action = ProgramCommandLine::Action::Version;
      return result;
    }
    result.action = ProgramCommandLine::Action::Error;
    result.error = "unrecognised argument '" + argument + "' (try --help)";
    return result;
  }
  return result;
}

std::string ProgramVersionText() {
  const VersionResource& version = FindVersionResource();
  return "dropwheel " DROPWHEEL_VERSION_STRING "\n" + WideToUtf8(version.legalCopyright).value_or("") + "\n";
}

#include "shell/command_line.h"

#include "dropwheel/version.h"
#include "platform/win/wide_text.h"
#include "res/resource_tables.h"

const char* const ProgramUsage =
    "usage: dropwheel [--help] [--version]\n"
    "Plays Dropwheel in a window. Keys: Left and Right move the piece, Up turns it, Down moves it\n"
    "one row down, Enter drops it (or resumes a paused game); F1 is \"New\", F2 opens \"Menu\".\n"
    "A game in progress is saved when the window closes and offered again at the next start.\n";

ProgramCommandLine ParseProgramCommandLine(const std::vector<std::string>& arguments) {
  ProgramCommandLine result;
  for (const std::string& argument : arguments) {
    if (argument == "--help" || argument == "-h") {
      result.action = ProgramCommandLine::Action::Help;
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

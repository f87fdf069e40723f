// Feeds arbitrary text to the script reader, line by line as the player reads a script. The
// sanitizers catch any read outside a line or a word; the checks below catch a line both taken
// and refused, a refusal without a reason or with a message that repeats a long word whole, and
// a taken line whose values lie outside what the player accepts.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "persist/saved_game_hex.h"
#include "session/quoted.h"
#include "session/script_line.h"

namespace {

// A message is its own words plus at most two quoted starts of the line's words.
constexpr std::size_t MaxMessageBytes = 200 + 2 * 4 * MaxQuotedBytes;

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "script_line_fuzzer: %s\n", what);
  std::abort();
}

void CheckTaken(std::string_view line, const ScriptCommand& command) {
  using Kind = ScriptCommand::Kind;
  if (line.find('\0') != std::string_view::npos) Fail("a line with a NUL byte was taken");
  switch (command.kind) {
    case Kind::Tick:
      if (command.count < 1 || command.count > INT32_MAX) Fail("a tick count out of range was taken");
      break;
    case Kind::Wheel:
      if (command.count == 0) Fail("a wheel of 0 steps was taken");
      break;
    case Kind::Size:
      if (command.width < 0 || command.height < 0 || command.width > MaxClientEdge || command.height > MaxClientEdge) {
        Fail("a size out of range was taken");
      }
      break;
    case Kind::Save:
    case Kind::Close:
    case Kind::Frame:
      if (command.file.empty() || command.file.front() == ' ' || command.file.back() == ' ') {
        Fail("a file name that is empty or has blanks around it was taken");
      }
      break;
    case Kind::Start:
      // A record the player takes is one it writes back the same.
      if (command.start) {
        std::string error;
        const std::optional<SavedGame> again = ParseSavedGameHex(SavedGameHex(EncodeSavedGame(*command.start)), error);
        if (!again || !(*again == *command.start)) Fail("a start record that does not survive being written back");
      }
      break;
    default: break;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    const std::string_view line = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);

    ScriptCommand command;
    std::string error;
    if (ParseScriptLine(line, command, error)) {
      if (!error.empty()) Fail("a line both taken and refused");
      CheckTaken(line, command);
    } else {
      if (error.empty()) Fail("a refusal without a reason");
      if (error.size() > MaxMessageBytes) Fail("a refusal that repeats a long word whole");
    }
  }
  return 0;
}

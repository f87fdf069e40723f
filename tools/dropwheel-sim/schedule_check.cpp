/*
 * Plays one script text in two separate sessions that differ only in their sleeping option, and
 * records what each printed, showed and ended with. Frames are kept as 64-bit digests instead of
 * pixels. The records are then compared in a fixed order, lines first, then frames, errors and
 * status, and the first mismatch becomes the message.
 */
#include "tools/dropwheel-sim/schedule_check.h"

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <sstream>
#include <vector>

#include "session/quoted.h"
#include "tools/dropwheel-sim/run_script.h"

namespace {

// The frame as the window would show it: its size and the bytes of every row, folded eight at a time.
uint64_t DigestOf(const FrameComposer& frame) {
  const ScreenLayout& layout = frame.Layout();
  // The width fills the high half and the height the low one, so the same bytes in another shape
  // start from another digest. The casts through uint32_t keep a negative height from spreading
  // its sign over the width.
  uint64_t digest = (static_cast<uint64_t>(static_cast<uint32_t>(layout.clientWidth)) << 32) |
                    static_cast<uint32_t>(layout.clientHeight);
  const auto fold = [&digest](uint64_t word) {
    // Each step can be undone (the multiplier is odd), so two frames of one size that differ in a
    // single word get different digests. The shift brings high bits down, since a product carries
    // only upwards.
    digest = (digest ^ word) * 0x9e3779b97f4a7c15u;
    digest ^= digest >> 29;
  };
  fold(0);
  if (layout.clientWidth == 0 || layout.clientHeight == 0) return digest;
  const BITMAP& bits = frame.BackBuffer().Description();
  const auto* bytes = static_cast<const uint8_t*>(bits.bmBits);
  if (bytes == nullptr) return digest;
  const std::size_t size = static_cast<std::size_t>(bits.bmWidthBytes) * static_cast<std::size_t>(bits.bmHeight);
  std::size_t at = 0;
  for (; at + sizeof(uint64_t) <= size; at += sizeof(uint64_t)) {
    uint64_t word = 0;
    std::memcpy(&word, bytes + at, sizeof word);
    fold(word);
  }
  // What is left is under 8 bytes: 20 bytes make two words and four single folds.
  for (; at < size; ++at) fold(bytes[at]);
  return digest;
}

struct Played {
  std::vector<std::string> lines;  // what it printed
  std::vector<uint64_t> frames;    // the frame shown before the first tick, then after each
  std::string errors;
  int status = 0;
};

Played Play(const std::string& script, const std::string& name, SimOptions options, bool sleeping) {
  // Each run's session starts the program-wide values as a fresh process has them.
  options.sleeping = sleeping;
  SimSession session(options);
  Played played;
  // A frame is read again only once another was composed: the same one shows until then.
  uint64_t digested = UINT64_MAX;
  // Must be set before the script runs, as the first tick shows the first frame. The test for
  // empty frames keeps back() below from an empty list.
  session.WatchFrames([&played, &session, &digested](const FrameComposer& frame) {
    if (digested != session.Compositions() || played.frames.empty()) {
      digested = session.Compositions();
      played.frames.push_back(DigestOf(frame));
    } else {
      played.frames.push_back(played.frames.back());
    }
  });
  std::ostringstream out;
  std::ostringstream err;
  std::istringstream in(script);
  played.status = session.Start(err) == SimStep::Fail ? 1 : RunScript(in, name, session, out, err);
  std::istringstream printed(out.str());
  for (std::string line; std::getline(printed, line);) played.lines.push_back(line);
  played.errors = err.str();
  return played;
}

// The first difference between the two runs, or an empty text.
std::string Difference(const Played& ticks, const Played& sleeping) {
  for (std::size_t i = 0; i < ticks.lines.size() && i < sleeping.lines.size(); ++i) {
    if (ticks.lines[i] != sleeping.lines[i]) {
      return "line " + std::to_string(i + 1) + " of the output is\n  " + sleeping.lines[i] + "\ninstead of\n  " +
             ticks.lines[i];
    }
  }
  if (ticks.lines.size() != sleeping.lines.size()) {
    return std::to_string(sleeping.lines.size()) + " lines printed instead of " + std::to_string(ticks.lines.size());
  }
  for (std::size_t i = 0; i < ticks.frames.size() && i < sleeping.frames.size(); ++i) {
    if (ticks.frames[i] != sleeping.frames[i]) {
      // Frame 0 precedes the first tick, so i is already the tick's number and needs no + 1 as the
      // lines do.
      return i == 0 ? std::string("the first frame differs")
                    : "the frame shown for the script's tick " + std::to_string(i) + " differs";
    }
  }
  if (ticks.frames.size() != sleeping.frames.size()) {
    return std::to_string(sleeping.frames.size()) + " frames shown instead of " + std::to_string(ticks.frames.size());
  }
  if (ticks.errors != sleeping.errors) return "the errors said differ";
  if (ticks.status != sleeping.status) {
    return "it ended with " + std::to_string(sleeping.status) + " instead of " + std::to_string(ticks.status);
  }
  return "";
}

}  // namespace

int CheckSchedule(std::istream& script, const std::string& name, const SimOptions& options, std::ostream& err) {
  // Read whole, because the stream gives its text once and two runs need it.
  const std::string text{std::istreambuf_iterator<char>(script), std::istreambuf_iterator<char>()};
  if (script.bad()) {
    err << "dropwheel-sim: cannot read script " << Quoted(name) << ": " << std::strerror(errno) << '\n';
    return 1;
  }
  const Played ticks = Play(text, name, options, false);
  const Played sleeping = Play(text, name, options, true);
  const std::string difference = Difference(ticks, sleeping);
  if (!difference.empty()) {
    err << "dropwheel-sim: by the sleeping schedule, " << difference << '\n';
    return ScheduleDiffers;
  }
  // Both runs said the same, so one copy is enough; this is where a bad script line gets reported.
  err << ticks.errors;
  return ticks.status;
}

// Which lines may come where: a recording's start-up comes before its first tick, and a question
// left open by "new ask" is answered before anything else asks one.
#include "session/quoted.h"
#include "tools/dropwheel-sim/session.h"
#include "tools/dropwheel-sim/video.h"

std::optional<std::string> SimSession::Refusal(const ScriptCommand& command) const {
  using Kind = ScriptCommand::Kind;
  const bool questionOpen = m_session.QuestionOpen();
  if (command.kind == Kind::Start && m_ticked) return "'start' must come before the first tick";
  if (command.kind == Kind::Answer && !questionOpen) return "no question is open: 'answer' follows 'new ask'";
  if ((command.kind == Kind::New || command.kind == Kind::Ask || command.kind == Kind::Start) && questionOpen) {
    return "the question of 'new ask' is still open: 'answer' it first";
  }
  if (command.kind == Kind::Save || command.kind == Kind::Close || command.kind == Kind::Frame) {
    std::string error;
    if (!PlaceOf(command.file, error)) return "refused to write " + Quoted(command.file) + ": " + error;
  }
  if (command.kind == Kind::Size && m_videoScale > 0) {
    if (std::optional<std::string> tooLarge = VideoSizeRefusal(command.width, command.height, m_videoScale)) {
      return tooLarge;
    }
  }
  return std::nullopt;
}

void SimSession::ShowFrame() {
  if (m_watcher) m_watcher(Frame());
}

#pragma once

#include "session/script_line.h"

// Where a recording of a game session hooks in: it hears every input the session takes and every
// value it reads from outside the game, as the script command that replays it, at the moment the
// game takes or reads it.
class SessionRecording {
 public:
  virtual ~SessionRecording() = default;

  virtual void Record(const ScriptCommand& command) = 0;
};

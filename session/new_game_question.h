#pragma once

#include <optional>

// The question asked before a new game replaces one in progress. The window asks it in its modal
// dialog, with the game ticking behind it; the headless player takes the answer from its script.
class NewGameQuestion {
 public:
  virtual ~NewGameQuestion() = default;

  // Yes or no; or nothing yet, when the answer comes later through GameSession::Answer and the
  // question stays open until then.
  virtual std::optional<bool> Ask() = 0;
};

#pragma once

#include <ostream>
#include <vector>

#include "platform/win/win_types.h"

struct ReceivedMessage {
  HWND hwnd;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  bool operator==(const ReceivedMessage&) const = default;
};
void PrintTo(const ReceivedMessage& message, std::ostream* out);

// A window procedure that notes every message it gets on the test's thread and answers with a
// value made from all four arguments, so that a caller can tell that the answer came from here
// and that nothing was changed on the way.
LRESULT RecordingWndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
LRESULT RecordingAnswer(const ReceivedMessage& message);
std::vector<ReceivedMessage>& ReceivedMessages();

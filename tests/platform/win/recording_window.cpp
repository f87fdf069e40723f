/*
 * Records each call of the window procedure in one process-wide list and answers with a value
 * computed from the arguments, so tests can check both ends of a call. The list has no lock.
 */
#include "recording_window.h"

std::vector<ReceivedMessage>& ReceivedMessages() {
  static std::vector<ReceivedMessage> received;
  return received;
}

void PrintTo(const ReceivedMessage& message, std::ostream* out) {
  *out << "{window " << message.hwnd << ", message " << message.message << ", wParam 0x" << std::hex << message.wParam
       << ", lParam 0x" << message.lParam << std::dec << "}";
}

LRESULT RecordingAnswer(const ReceivedMessage& message) {
  // The shifts keep small arguments apart: window 0, message 1, wParam 2 and lParam 3 give
  // 0x1000203.
  return static_cast<LRESULT>((reinterpret_cast<uintptr_t>(message.hwnd) << 40) ^ (uintptr_t{message.message} << 24) ^
                              (message.wParam << 8)) ^
         message.lParam;
}

LRESULT RecordingWndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  const ReceivedMessage message{hWnd, uMsg, wParam, lParam};
  ReceivedMessages().push_back(message);
  return RecordingAnswer(message);
}

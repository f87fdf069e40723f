/*
 * Pumps messages, rereading the caller's flag through its reference after each one, so a handler
 * can end the loop.
 */
#include "platform/fw/modal_loop.h"

#include "platform/win/message_loop.h"
#include "platform/win/messages.h"

void RunModalLoop(CWnd& window, const bool& ended) {
  MSG msg;
  while (!ended) {
    if (!GetMessageW(&msg)) {
      PostQuitMessage(static_cast<int>(msg.wParam));
      return;
    }
    if (!window.PreTranslateMessage(&msg)) DispatchMessageW(&msg);
  }
}

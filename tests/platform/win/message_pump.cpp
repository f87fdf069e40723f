/*
 * Dispatches until nothing is pending, including messages that handlers post meanwhile, and
 * returns the count.
 */
#include "message_pump.h"

#include "platform/win/messages.h"

int PumpPostedMessages() {
  int count = 0;
  MSG msg;
  while (PeekMessageW(&msg)) {
    DispatchMessageW(&msg);
    ++count;
  }
  return count;
}

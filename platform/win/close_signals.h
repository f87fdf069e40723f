#pragma once

#include <memory>
#include <thread>

#include "platform/win/message_queue.h"

// SIGTERM, SIGINT and SIGHUP (the session ending, the terminal closed, Ctrl+C) become requests to
// close, which the user-interface thread's loop handles as the window's own close button: the
// program ends its own way and keeps its work. While an object of this class lives, these signals
// no longer end the process by themselves. A signal that was ignored when the object was made (a
// program started with nohup) stays ignored. One at a time per process.
class CloseOnSignals {
 public:
  // Requests go to the queue of the thread that makes the object. No request has come yet.
  CloseOnSignals();
  // The earlier handlers come back; but once a closing signal has come, the closing signals stay
  // ignored: the program is already closing as asked, and a later signal of the same storm must
  // not kill it before it has ended its own way.
  ~CloseOnSignals();
  CloseOnSignals(const CloseOnSignals&) = delete;
  CloseOnSignals& operator=(const CloseOnSignals&) = delete;

 private:
  void Watch();

  int m_readFd = -1;
  std::shared_ptr<MessageQueue> m_queue;
  std::thread m_watcher;
};

// Asks the loop that takes from the queue to close the program, from any thread: the topmost
// window (a dialog, if one is up) is closed first, then the one beneath.
void PostCloseRequest(MessageQueue& queue);
// Whether a message taken from a queue is such a request.
bool IsCloseRequest(const MSG& msg);
// Whether such a request was posted since the last CloseOnSignals object was made: the program is
// then closing because the session or the terminal asked, and asks no one anything on its way out.
bool CloseWasRequestedBySignal();

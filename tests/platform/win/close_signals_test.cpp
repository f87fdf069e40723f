#include "platform/win/close_signals.h"

#include <gtest/gtest.h>
#include <signal.h>

#include "platform/win/window_messages.h"

namespace {

// Each closing signal reaches the loop's queue as a request to close, and the process lives on.
TEST(CloseOnSignals, TermIntAndHupBecomeRequestsToCloseInTheLoopsQueue) {
  const CloseOnSignals signals;
  MessageQueue& queue = *MessageQueue::OfCurrentThread();
  for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
    ASSERT_EQ(raise(signal), 0);
    ASSERT_TRUE(queue.WaitUntilPosted(INFINITE)) << strsignal(signal);
    MSG msg{};
    ASSERT_TRUE(queue.Take(msg));
    EXPECT_TRUE(IsCloseRequest(msg)) << strsignal(signal);
  }
}

TEST(CloseOnSignals, AWindowsOwnCloseIsNoRequestToCloseTheProgram) {
  EXPECT_FALSE(IsCloseRequest(MSG{reinterpret_cast<HWND>(1), WM_CLOSE, 0, 0}));
  EXPECT_FALSE(IsCloseRequest(MSG{nullptr, WM_QUIT, 0, 0}));
}

// Once the object is gone, the earlier handlers are back.
TEST(CloseOnSignals, PutsTheEarlierHandlersBack) {
  struct sigaction before {};
  sigaction(SIGHUP, nullptr, &before);
  { const CloseOnSignals signals; }
  struct sigaction after {};
  sigaction(SIGHUP, nullptr, &after);
  EXPECT_EQ(after.sa_handler, before.sa_handler);
}

}  // namespace

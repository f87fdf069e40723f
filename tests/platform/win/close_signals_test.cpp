#include "platform/win/close_signals.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <array>

#include "platform/win/window_messages.h"

namespace {

// Each closing signal reaches the loop's queue as a request to close, and the process lives on.
// The program knows that a signal asked, from the first request until the next watch begins.
TEST(CloseOnSignals, TermIntAndHupBecomeRequestsToCloseInTheLoopsQueue) {
  {
    const CloseOnSignals signals;
    EXPECT_FALSE(CloseWasRequestedBySignal());
    MessageQueue& queue = *MessageQueue::OfCurrentThread();
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
      ASSERT_EQ(raise(signal), 0);
      ASSERT_TRUE(queue.WaitUntilPosted(INFINITE)) << strsignal(signal);
      MSG msg{};
      ASSERT_TRUE(queue.Take(msg));
      EXPECT_TRUE(IsCloseRequest(msg)) << strsignal(signal);
      EXPECT_TRUE(CloseWasRequestedBySignal());
    }
  }
  const CloseOnSignals next;
  EXPECT_FALSE(CloseWasRequestedBySignal());
}

TEST(CloseOnSignals, AWindowsOwnCloseIsNoRequestToCloseTheProgram) {
  EXPECT_FALSE(IsCloseRequest(MSG{reinterpret_cast<HWND>(1), WM_CLOSE, 0, 0}));
  EXPECT_FALSE(IsCloseRequest(MSG{nullptr, WM_QUIT, 0, 0}));
}

// Once the object is gone, the earlier handlers are back; but after a request, the program is
// ending by it, and a second signal (a logout sends more than one) must not end it another way.
TEST(CloseOnSignals, PutsTheEarlierHandlersBackOrIgnoresTheSignalsAfterARequest) {
  constexpr std::array Closing{SIGTERM, SIGINT, SIGHUP};
  std::array<struct sigaction, Closing.size()> before{};
  for (size_t i = 0; i < Closing.size(); ++i) sigaction(Closing[i], nullptr, &before[i]);
  struct sigaction after {};
  { const CloseOnSignals signals; }
  for (size_t i = 0; i < Closing.size(); ++i) {
    sigaction(Closing[i], nullptr, &after);
    EXPECT_EQ(after.sa_handler, before[i].sa_handler) << strsignal(Closing[i]);
  }

  {
    const CloseOnSignals signals;
    PostCloseRequest(*MessageQueue::OfCurrentThread());
    MSG msg{};
    ASSERT_TRUE(MessageQueue::OfCurrentThread()->Take(msg));
  }
  for (size_t i = 0; i < Closing.size(); ++i) {
    sigaction(Closing[i], nullptr, &after);
    EXPECT_EQ(after.sa_handler, SIG_IGN) << strsignal(Closing[i]);
    sigaction(Closing[i], &before[i], nullptr);
  }
}

}  // namespace

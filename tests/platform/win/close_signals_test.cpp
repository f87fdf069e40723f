#include "platform/win/close_signals.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <array>

#include "platform/win/window_messages.h"

namespace {

// Each test starts with the closing signals at their default actions and leaves them as it found
// them: a closing signal makes them ignored for the rest of the process.
class CloseOnSignalsTest : public testing::Test {
 protected:
  void SetUp() override {
    struct sigaction defaults {};
    defaults.sa_handler = SIG_DFL;
    for (std::size_t i = 0; i < Signals.size(); ++i) sigaction(Signals[i], &defaults, &m_saved[i]);
  }
  void TearDown() override {
    for (std::size_t i = 0; i < Signals.size(); ++i) sigaction(Signals[i], &m_saved[i], nullptr);
    MSG msg{};
    while (MessageQueue::OfCurrentThread()->Take(msg)) {
    }
  }

  static constexpr std::array Signals{SIGTERM, SIGINT, SIGHUP};
  static constexpr DWORD PostedWithinMs = 5000;
  std::array<struct sigaction, 3> m_saved{};
};

// Each closing signal reaches the loop's queue as a request to close, and the process lives on.
// The program knows that a signal asked, from the first request until the next watch begins.
TEST_F(CloseOnSignalsTest, TermIntAndHupBecomeRequestsToCloseInTheLoopsQueue) {
  {
    const CloseOnSignals signals;
    EXPECT_FALSE(CloseWasRequestedBySignal());
    MessageQueue& queue = *MessageQueue::OfCurrentThread();
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
      ASSERT_EQ(raise(signal), 0);
      ASSERT_TRUE(queue.WaitUntilPosted(PostedWithinMs)) << strsignal(signal);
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
TEST_F(CloseOnSignalsTest, PutsTheEarlierHandlersBackOrIgnoresTheSignalsAfterARequest) {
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

// Started with nohup: a hang-up the player asked to be ignored stays ignored, while the other
// closing signals still close the program.
TEST_F(CloseOnSignalsTest, ASignalIgnoredAtTheStartStaysIgnored) {
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  ASSERT_EQ(sigaction(SIGHUP, &ignore, nullptr), 0);
  {
    const CloseOnSignals signals;
    struct sigaction during {};
    sigaction(SIGHUP, nullptr, &during);
    EXPECT_EQ(during.sa_handler, SIG_IGN);
    ASSERT_EQ(raise(SIGHUP), 0);
    ASSERT_EQ(raise(SIGTERM), 0);
    MessageQueue& queue = *MessageQueue::OfCurrentThread();
    ASSERT_TRUE(queue.WaitUntilPosted(PostedWithinMs));
    MSG msg{};
    ASSERT_TRUE(queue.Take(msg));
    EXPECT_TRUE(IsCloseRequest(msg));
    EXPECT_FALSE(queue.Take(msg)) << "the ignored hang-up became a request too";
  }
  struct sigaction after {};
  sigaction(SIGHUP, nullptr, &after);
  EXPECT_EQ(after.sa_handler, SIG_IGN);
}

// A storm of closing signals: once one has come, the rest cannot kill the process on its way out
// after its own close (which would end it with 143 after a good save).
TEST_F(CloseOnSignalsTest, AfterAClosingSignalLaterOnesCannotKillTheProcessOnItsWayOut) {
  {
    const CloseOnSignals signals;
    ASSERT_EQ(raise(SIGTERM), 0);
    ASSERT_TRUE(MessageQueue::OfCurrentThread()->WaitUntilPosted(PostedWithinMs));
  }
  struct sigaction after {};
  sigaction(SIGTERM, nullptr, &after);
  EXPECT_EQ(after.sa_handler, SIG_IGN);
  ASSERT_EQ(raise(SIGTERM), 0);  // the test lives on
}

}  // namespace

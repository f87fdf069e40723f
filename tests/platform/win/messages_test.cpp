/*
 * Exercises the per-thread message queue through windows whose procedure records what it gets. A
 * typical test posts to such a window, pumps or peeks and dispatches, then compares the shared
 * list behind ReceivedMessages() with what was posted. The queue, the list and the wake hook all
 * outlive a single test, so the fixture resets them around each one.
 */
#include "platform/win/messages.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "message_pump.h"
#include "platform/win/window.h"
#include "recording_window.h"

namespace {

class MessagesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Pump before clearing: leftover messages dispatched here may reach RecordingWndProc, which
    // appends to the list emptied next.
    PumpPostedMessages();
    ReceivedMessages().clear();
  }
  // Runs even when an ASSERT ends the body early; a hook left behind could still refer to the
  // finished test's locals.
  void TearDown() override { SetMessageWakeHook({}); }
};

TEST_F(MessagesTest, PostedMessagesWaitForThePumpAndArriveInOrder) {
  const HWND first = CreateWindowW(&RecordingWndProc);
  const HWND second = CreateWindowW(&RecordingWndProc);
  const std::vector<ReceivedMessage> posted = {
      {first, WM_USER, 1, -1}, {second, WM_USER + 1, 2, -2}, {first, WM_USER + 2, 3, -3}};
  for (const ReceivedMessage& m : posted) EXPECT_TRUE(PostMessageW(m.hwnd, m.message, m.wParam, m.lParam));
  EXPECT_TRUE(ReceivedMessages().empty()) << "posting never calls the procedure";

  EXPECT_EQ(PumpPostedMessages(), 3);
  EXPECT_EQ(ReceivedMessages(), posted);
  DestroyWindow(first);
  DestroyWindow(second);
}

TEST_F(MessagesTest, DispatchReturnsTheProcedureResult) {
  const HWND window = CreateWindowW(&RecordingWndProc);
  PostMessageW(window, WM_USER, 5, 6);
  MSG msg;
  ASSERT_TRUE(PeekMessageW(&msg));
  EXPECT_EQ(DispatchMessageW(&msg), RecordingAnswer({window, WM_USER, 5, 6}));
  DestroyWindow(window);
}

TEST_F(MessagesTest, AMessageForAWindowDestroyedBeforeDispatchIsDropped) {
  const HWND window = CreateWindowW(&RecordingWndProc);
  PostMessageW(window, WM_USER, 1, 2);
  DestroyWindow(window);
  ReceivedMessages().clear();  // the window's own last messages
  MSG msg;
  // The message outlives its window in the queue, so peeking still succeeds; only the dispatch
  // finds no window and answers 0.
  ASSERT_TRUE(PeekMessageW(&msg));
  EXPECT_EQ(DispatchMessageW(&msg), 0);
  EXPECT_TRUE(ReceivedMessages().empty());
}

TEST_F(MessagesTest, WaitingWithNothingPostedTimesOut) {
  EXPECT_FALSE(WaitMessage(0));
  MSG msg;
  EXPECT_FALSE(PeekMessageW(&msg));
}

// Posting threads never run the procedure themselves: the window's own thread, woken by the
// wait and by the hook, takes every message, each thread's in the order it posted them.
TEST_F(MessagesTest, PostsFromOtherThreadsWakeTheWindowsThread) {
  const HWND window = CreateWindowW(&RecordingWndProc);
  std::atomic<int> wakeUps = 0;
  SetMessageWakeHook([&] { ++wakeUps; });

  constexpr int threads = 4;
  constexpr int postsPerThread = 50;
  std::vector<std::thread> posters;
  for (int t = 0; t < threads; ++t) {
    posters.emplace_back([window, t] {
      // The message number names the thread and wParam counts its posts: WM_USER + 2 with wParam 7
      // is the third thread's eighth post.
      for (int i = 0; i < postsPerThread; ++i) PostMessageW(window, WM_USER + static_cast<UINT>(t), i, 0);
    });
  }
  // The wait may return after the first post, so the threads are joined before pumping; otherwise
  // the count could fall short of 4 * 50 = 200.
  EXPECT_TRUE(WaitMessage(INFINITE));
  for (std::thread& poster : posters) poster.join();

  EXPECT_EQ(PumpPostedMessages(), threads * postsPerThread);
  // The hook must run once per post, also when messages are already waiting.
  EXPECT_EQ(wakeUps, threads * postsPerThread);
  std::vector<WPARAM> next(threads, 0);
  for (const ReceivedMessage& m : ReceivedMessages()) {
    // Unsigned, so a number below WM_USER wraps to a huge value and the bound check stops it
    // before it indexes next.
    const UINT t = m.message - WM_USER;
    ASSERT_LT(t, static_cast<UINT>(threads));
    EXPECT_EQ(m.wParam, next[t]++);
  }
  DestroyWindow(window);
}

TEST_F(MessagesTest, AMessageGoesToTheQueueOfTheThreadThatMadeTheWindow) {
  HWND foreign = nullptr;
  std::thread([&] { foreign = CreateWindowW(&RecordingWndProc); }).join();
  EXPECT_TRUE(PostMessageW(foreign, WM_USER, 1, 2));
  EXPECT_FALSE(WaitMessage(0));
  EXPECT_EQ(PumpPostedMessages(), 0);
  DestroyWindow(foreign);
}

TEST_F(MessagesTest, PostMessageIsInTheExecutablesDynamicSymbolTable) {
  void* const program = dlopen(nullptr, RTLD_NOW);
  ASSERT_NE(program, nullptr);
  // A null name opens the main program itself, and dlsym sees only dynamic symbols, so linking
  // without exporting PostMessageW fails here.
  EXPECT_EQ(dlsym(program, "PostMessageW"), reinterpret_cast<void*>(&PostMessageW));
  dlclose(program);
}

}  // namespace

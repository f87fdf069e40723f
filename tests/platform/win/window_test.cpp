/*
 * Checks the window calls: replacing and reading a procedure, sending, calling a procedure
 * directly, positioning, and refusing bad handles. Two procedures serve as markers: AnswerSeven
 * gives a fixed answer, and RecordingWndProc logs its arguments in the shared list that the
 * fixture clears. Many calls return 0 both as a valid result and on failure, so the tests set the
 * last error first and read it afterwards.
 */
#include "platform/win/window.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/win/last_error.h"
#include "platform/win/messages.h"
#include "recording_window.h"

namespace {

// Not 0, so its answer cannot be mistaken for that of a failed call or a window without a
// procedure.
LRESULT AnswerSeven(HWND, UINT, WPARAM, LPARAM) { return 7; }

// The procedure travels through the window-long calls as an integer; both sides of a comparison go
// through this cast.
LONG_PTR AsLong(WNDPROC proc) { return reinterpret_cast<LONG_PTR>(proc); }

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override { ReceivedMessages().clear(); }
};

TEST_F(WindowTest, ReplacingTheProcedureReturnsThePreviousOneAndRoutesMessagesToTheNewOne) {
  const HWND window = CreateWindowW(&AnswerSeven);
  EXPECT_EQ(SendMessageW(window, WM_USER, 1, 2), 7);

  SetLastError(0);
  EXPECT_EQ(SetWindowLongW(window, GWL_WNDPROC, AsLong(&RecordingWndProc)), AsLong(&AnswerSeven));
  EXPECT_EQ(GetLastError(), 0u);
  EXPECT_EQ(GetWindowLongW(window, GWL_WNDPROC), AsLong(&RecordingWndProc));

  // The negative lParam would show a lost sign or a narrowed value on the way.
  const ReceivedMessage sent{window, WM_USER + 5, 0x1234, -99};
  EXPECT_EQ(SendMessageW(window, sent.message, sent.wParam, sent.lParam), RecordingAnswer(sent));
  EXPECT_EQ(ReceivedMessages(), std::vector{sent});
  DestroyWindow(window);
}

TEST_F(WindowTest, SuccessLeavesTheLastErrorAsItWas) {
  const HWND window = CreateWindowW(&AnswerSeven);
  // Set to something other than 0, so that a call which resets the error on success is caught.
  SetLastError(ERROR_INVALID_PARAMETER);
  SetWindowLongW(window, GWL_WNDPROC, AsLong(&RecordingWndProc));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
  DestroyWindow(window);
}

TEST_F(WindowTest, CallWindowProcRunsTheGivenProcedureWithUnchangedArguments) {
  // 0x55 was never returned by CreateWindowW: the call must hand the handle on without looking it
  // up. The extreme wParam and lParam reveal any truncation.
  const ReceivedMessage sent{reinterpret_cast<HWND>(0x55), 3, ~WPARAM{0}, INTPTR_MIN};
  EXPECT_EQ(CallWindowProcW(&RecordingWndProc, sent.hwnd, sent.message, sent.wParam, sent.lParam),
            RecordingAnswer(sent));
  EXPECT_EQ(ReceivedMessages(), std::vector{sent});
}

TEST_F(WindowTest, AWindowWithoutProcedureAnswersZero) {
  EXPECT_EQ(CallWindowProcW(nullptr, nullptr, WM_USER, 1, 2), 0);
  const HWND window = CreateWindowW(nullptr);
  EXPECT_EQ(SendMessageW(window, WM_USER, 1, 2), 0);
  SetLastError(0);
  // The 0 here is the previous null procedure, so only the unchanged last error tells it from a
  // failure.
  EXPECT_EQ(SetWindowLongW(window, GWL_WNDPROC, AsLong(&AnswerSeven)), 0);
  EXPECT_EQ(GetLastError(), 0u) << "a null previous procedure is not a failure";
  EXPECT_EQ(SendMessageW(window, WM_USER, 1, 2), 7);
  DestroyWindow(window);
}

TEST_F(WindowTest, AnIndexOtherThanTheProcedureIsRefused) {
  const HWND window = CreateWindowW(&AnswerSeven);
  SetLastError(0);
  EXPECT_EQ(SetWindowLongW(window, -21, AsLong(&RecordingWndProc)), 0);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_INDEX);
  // The refused call must leave the old procedure in place.
  EXPECT_EQ(GetWindowLongW(window, GWL_WNDPROC), AsLong(&AnswerSeven));
  DestroyWindow(window);
}

TEST_F(WindowTest, SetWindowPosAcceptsOnlyCallsThatMoveNothing) {
  const HWND window = CreateWindowW(&AnswerSeven);
  struct Case {
    UINT flags;
    BOOL accepted;
  };
  // The size, move and z-order flags must all be present; SWP_FRAMECHANGED may be added, and the
  // extra bit 0x0040 is refused even with the three set.
  const Case cases[] = {
      {SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_FRAMECHANGED, TRUE},  // 0x27, as the wheel hook uses it
      {SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER, TRUE},
      {SWP_NOMOVE | SWP_NOZORDER | SWP_FRAMECHANGED, FALSE},
      {SWP_NOSIZE | SWP_NOZORDER, FALSE},
      {SWP_NOSIZE | SWP_NOMOVE, FALSE},
      {SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | 0x0040, FALSE},
  };
  for (const Case& c : cases) {
    SetLastError(0);
    EXPECT_EQ(SetWindowPos(window, nullptr, 0, 0, 0, 0, c.flags), c.accepted) << std::hex << c.flags;
    EXPECT_EQ(GetLastError(), c.accepted ? ERROR_SUCCESS : ERROR_INVALID_PARAMETER) << std::hex << c.flags;
  }
  DestroyWindow(window);
}

// Every call given something that is not a live window fails the same way, and a destroyed
// window's handle never reaches another window made after it.
struct NotAWindow {
  std::string name;
  // Called inside the test body, not while the cases are registered, so the Destroyed case makes
  // and destroys its window just before the bystander is created.
  std::function<HWND()> make;
};

void PrintTo(const NotAWindow& c, std::ostream* out) { *out << c.name; }

class NotAWindowTest : public ::testing::TestWithParam<NotAWindow> {};

TEST_P(NotAWindowTest, EveryCallFailsWithInvalidWindowHandle) {
  const HWND handle = GetParam().make();
  // Made after the handle, so if a destroyed window's handle were given out again, the calls below
  // would reach this window instead of failing.
  const HWND bystander = CreateWindowW(&RecordingWndProc);
  // Making and destroying windows may have recorded messages of their own; clearing leaves only
  // what the calls below cause.
  ReceivedMessages().clear();

  struct Call {
    const char* name;
    // One return type lets the loop compare results that are BOOL, LRESULT or LONG_PTR alike with
    // 0.
    std::function<LONG_PTR()> run;
  };
  const Call calls[] = {
      {"SetWindowLongW", [&] { return SetWindowLongW(handle, GWL_WNDPROC, AsLong(&AnswerSeven)); }},
      {"GetWindowLongW", [&] { return GetWindowLongW(handle, GWL_WNDPROC); }},
      {"SendMessageW", [&] { return SendMessageW(handle, WM_USER, 1, 2); }},
      {"PostMessageW", [&] { return LONG_PTR{PostMessageW(handle, WM_USER, 1, 2)}; }},
      {"SetWindowPos", [&] { return LONG_PTR{SetWindowPos(handle, nullptr, 0, 0, 0, 0, 0x27)}; }},
      {"DestroyWindow", [&] { return LONG_PTR{DestroyWindow(handle)}; }},
  };
  for (const Call& call : calls) {
    // Reset for each call, or the error left by the previous one would satisfy the check.
    SetLastError(0);
    EXPECT_EQ(call.run(), 0) << call.name;
    EXPECT_EQ(GetLastError(), ERROR_INVALID_WINDOW_HANDLE) << call.name;
  }
  EXPECT_FALSE(IsWindow(handle));
  MSG msg;
  // The refused post must leave nothing in the queue, and the refused send must have run no
  // recording procedure.
  EXPECT_FALSE(PeekMessageW(&msg));
  EXPECT_TRUE(ReceivedMessages().empty());
  // The first call in the table tried to install AnswerSeven; the bystander must still have its
  // own procedure.
  EXPECT_EQ(GetWindowLongW(bystander, GWL_WNDPROC), AsLong(&RecordingWndProc));
  DestroyWindow(bystander);
}

INSTANTIATE_TEST_SUITE_P(Handles, NotAWindowTest,
                         ::testing::Values(NotAWindow{"Null", [] { return HWND{}; }},
                                           NotAWindow{"NeverMade",
                                                      [] { return reinterpret_cast<HWND>(~uintptr_t{0}); }},
                                           NotAWindow{"Destroyed",
                                                      [] {
                                                        const HWND window = CreateWindowW(&RecordingWndProc);
                                                        DestroyWindow(window);
                                                        return window;
                                                      }}),
                         [](const auto& instance) { return instance.param.name; });

}  // namespace

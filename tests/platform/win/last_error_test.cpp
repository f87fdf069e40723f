/*
 * Sets an error on the main thread, then checks that a second thread starts without it and cannot
 * overwrite it.
 */
#include "platform/win/last_error.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

TEST(LastErrorTest, EachThreadHasItsOwn) {
  SetLastError(ERROR_INVALID_WINDOW_HANDLE);
  DWORD seenByOther = 1;
  std::thread([&] {
    seenByOther = GetLastError();
    SetLastError(ERROR_MOD_NOT_FOUND);
  }).join();
  EXPECT_EQ(seenByOther, ERROR_SUCCESS);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_WINDOW_HANDLE);
}

}  // namespace

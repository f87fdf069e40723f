// Readings made on a thread of their own, one ahead of the caller.
#include "device-libs/sensor/background_reader.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>

namespace {

// Reading n (from 1) is the vector (n, 0, 0).
struct CountingRead {
  std::shared_ptr<std::atomic<int>> count = std::make_shared<std::atomic<int>>(0);
  std::optional<Vector3> operator()() const { return Vector3{double(++*count), 0, 0}; }
};

TEST(BackgroundReaderTest, HasTheFirstReadingWhenMade) {
  const CountingRead read;
  BackgroundReader reader(read);
  EXPECT_GE(*read.count, 1);
  EXPECT_EQ(reader.Latest(), (Vector3{1, 0, 0}));
}

TEST(BackgroundReaderTest, EachQuestionAsksForTheNextReading) {
  const CountingRead read;
  BackgroundReader reader(read);
  ASSERT_EQ(reader.Latest(), (Vector3{1, 0, 0}));
  // The thread makes the reading asked for in its own time; wait for it, within reason.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  std::optional<Vector3> latest;
  do {
    latest = reader.Latest();
  } while (latest == Vector3{1, 0, 0} && std::chrono::steady_clock::now() < deadline);
  ASSERT_TRUE(latest);
  EXPECT_GT(latest->x, 1);
}

TEST(BackgroundReaderTest, MakesNoReadingUnasked) {
  const CountingRead read;
  { BackgroundReader reader(read); }
  EXPECT_EQ(*read.count, 1);
}

TEST(BackgroundReaderTest, PassesOnAFailedReading) {
  BackgroundReader reader([] { return std::optional<Vector3>(); });
  EXPECT_EQ(reader.Latest(), std::nullopt);
}

}  // namespace

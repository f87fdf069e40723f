// Readings made on a thread of their own, one ahead of the caller.
#include "device-libs/sensor/background_reader.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>

namespace {

// Reading n (from 1) is the vector (n, 0, 0). The test can wait until a reading has been made.
struct CountingRead {
  struct Count {
    std::mutex mutex;
    std::condition_variable made;
    int value = 0;
  };
  std::shared_ptr<Count> count = std::make_shared<Count>();

  std::optional<Vector3> operator()() const {
    int n = 0;
    {
      const std::lock_guard lock(count->mutex);
      n = ++count->value;
    }
    count->made.notify_all();
    return Vector3{double(n), 0, 0};
  }

  int Made() const {
    const std::lock_guard lock(count->mutex);
    return count->value;
  }

  // False when reading n has not been made within a generous time.
  bool WaitForReading(int n) const {
    std::unique_lock lock(count->mutex);
    return count->made.wait_for(lock, std::chrono::seconds(10), [&] { return count->value >= n; });
  }
};

TEST(BackgroundReaderTest, HasTheFirstReadingWhenMade) {
  const CountingRead read;
  BackgroundReader reader(read);
  EXPECT_GE(read.Made(), 1);
  EXPECT_EQ(reader.Latest(), (Vector3{1, 0, 0}));
}

TEST(BackgroundReaderTest, EachQuestionAsksForTheNextReading) {
  const CountingRead read;
  BackgroundReader reader(read);
  std::optional<Vector3> latest = reader.Latest();  // asks for reading 2
  ASSERT_EQ(latest, (Vector3{1, 0, 0}));
  // The thread makes each reading asked for in its own time. Once reading n + 1 is made, reading
  // n has been handed over, so this asks at most twice more.
  for (int asked = 2; latest == Vector3{1, 0, 0} && asked <= 3; ++asked) {
    ASSERT_TRUE(read.WaitForReading(asked)) << "reading " << asked << " was never made";
    latest = reader.Latest();
  }
  ASSERT_TRUE(latest);
  EXPECT_GT(latest->x, 1);
}

TEST(BackgroundReaderTest, MakesNoReadingUnasked) {
  const CountingRead read;
  { BackgroundReader reader(read); }
  EXPECT_EQ(read.Made(), 1);
}

TEST(BackgroundReaderTest, PassesOnAFailedReading) {
  BackgroundReader reader([] { return std::optional<Vector3>(); });
  EXPECT_EQ(reader.Latest(), std::nullopt);
}

}  // namespace

#include "platform/sdl/sdl_audio.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>

#include "tests/support/temp_folder.h"

namespace {

// Counts what SDL's audio thread asks of it.
class CountingSource : public NativeAudioSource {
 public:
  void Fill(std::span<int16_t> samples) override {
    std::fill(samples.begin(), samples.end(), int16_t{0});
    const std::lock_guard lock(m_mutex);
    ++m_fills;
    m_changed.notify_all();
  }
  void Lost() override {
    const std::lock_guard lock(m_mutex);
    ++m_losses;
    m_changed.notify_all();
  }

  // Waits, up to a generous limit, until the device has asked for that many blocks or was lost.
  void WaitForFillsOrLoss(int fills) {
    std::unique_lock lock(m_mutex);
    m_changed.wait_for(lock, std::chrono::seconds(10), [&] { return m_fills >= fills || m_losses > 0; });
  }
  int Fills() {
    const std::lock_guard lock(m_mutex);
    return m_fills;
  }
  int Losses() {
    const std::lock_guard lock(m_mutex);
    return m_losses;
  }

 private:
  std::mutex m_mutex;
  std::condition_variable m_changed;
  int m_fills = 0;
  int m_losses = 0;
};

// SDL's disk driver plays into a file: a file that takes every block is a device that keeps
// playing, and one that takes none (/dev/full) a device lost as it plays, as one unplugged is.
TEST(SdlAudioTest, ADeviceThatGoesAwayWhilePlayingTellsItsSourceOnce) {
  const TempFolder folder;
  setenv("SDL_AUDIODRIVER", "disk", 1);
  for (const bool full : {false, true}) {
    SCOPED_TRACE(full ? "a device that takes nothing" : "a device that plays");
    const std::filesystem::path file = full ? std::filesystem::path("/dev/full") : folder.Path() / "sound.raw";
    setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    CountingSource source;
    std::string error;
    std::unique_ptr<NativeAudio> audio = OpenNativeAudio(22050, source, error);
    ASSERT_NE(audio, nullptr) << error;
    source.WaitForFillsOrLoss(8);
    audio.reset();
    EXPECT_EQ(source.Losses(), full ? 1 : 0);
    if (!full) {
      EXPECT_GE(source.Fills(), 8);
    }
  }
  unsetenv("SDL_DISKAUDIOFILE");
  unsetenv("SDL_AUDIODRIVER");
}

}  // namespace

// The program's sounds as the player meets them: a cue for what happens, M to silence them for
// good, --mute for one run, and a game that plays on without any sound device.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>

#include "game/board.h"
#include "game/game_state.h"
#include "persist/saved_game.h"
#include "platform/win/native_audio.h"
#include "program_driver.h"
#include "shell/dropwheel_app.h"
#include "tests/persist/temp_folder.h"

namespace {

// Standard error, caught for as long as this lives.
class CaughtErrors {
 public:
  // The constructor swaps std::cerr's buffer for the one in m_caught and keeps the old one, which
  // the destructor puts back. Without that, std::cerr would go on writing to a destroyed buffer.
  CaughtErrors() : m_old(std::cerr.rdbuf(m_caught.rdbuf())) {}
  ~CaughtErrors() { std::cerr.rdbuf(m_old); }
  CaughtErrors(const CaughtErrors&) = delete;
  CaughtErrors& operator=(const CaughtErrors&) = delete;
  std::string Text() const { return m_caught.str(); }

 private:
  // Declared before m_old because members are initialised in this order: m_old's initialiser
  // already hands this stream's buffer to std::cerr.
  std::ostringstream m_caught;
  std::streambuf* m_old;
};

// Where a stand-in sound device waits for the test to let it go on. A device that waits longer
// than the limit gives up, so that a program that waits on its sound device fails the test
// rather than hanging it.
class Gate {
 public:
  // Waits until the gate opens or the limit passes; whether it opened.
  bool Pass(std::chrono::seconds limit = std::chrono::seconds(10)) {
    std::unique_lock lock(m_mutex);
    ++m_arrived;
    m_changed.notify_all();
    return m_changed.wait_for(lock, limit, [this] { return m_open; });
  }
  void Open() {
    const std::lock_guard lock(m_mutex);
    m_open = true;
    m_changed.notify_all();
  }
  // Whether something has come to the gate, waiting for it up to the limit.
  bool Reached(std::chrono::seconds limit = std::chrono::seconds(10)) {
    std::unique_lock lock(m_mutex);
    return m_changed.wait_for(lock, limit, [this] { return m_arrived > 0; });
  }

 private:
  std::mutex m_mutex;
  std::condition_variable m_changed;
  int m_arrived = 0;
  bool m_open = false;
};

// An output that plays nothing; it runs its own code as it closes.
class StandInAudio : public NativeAudio {
 public:
  explicit StandInAudio(std::function<void()> onClose = {}) : m_onClose(std::move(onClose)) {}
  ~StandInAudio() override {
    if (m_onClose) m_onClose();
  }

 private:
  std::function<void()> m_onClose;
};

class SoundProgramTest : public testing::Test {
 protected:
  void SetUp() override {
    // SDL's silent driver: a real audio thread that takes the mixed samples and plays them nowhere.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
  }
  void TearDown() override { unsetenv("SDL_AUDIODRIVER"); }

  // A run of the program in the test's folder, whose cues the test hears.
  class HeardProgram : public ProgramDriver {
   public:
    explicit HeardProgram(SoundProgramTest& test) : ProgramDriver(test.m_folder.Path()) {
      ThisRun().m_sound.m_onCue = [&test](SoundCue cue) {
        test.m_heard += std::string(test.m_heard.empty() ? "" : " ") + SoundCueName(cue);
      };
    }
  };

  // The cues played since the last call, then forgets them.
  std::string Heard() { return std::exchange(m_heard, std::string()); }

  // New, then a drop of the first piece and the ticks of its landing.
  static ProgramDriver& PlayADrop(ProgramDriver& program) {
    // These calls only queue steps, which play once Run() is called; the checks chained after them
    // run in their place in that queue.
    return program.Focus(true).Key(SDLK_F1).Ticks(1).Key(SDLK_RETURN).Ticks(3);
  }

  // Two programs in one test share this folder, which is how the settings of the first run reach
  // the second.
  TempFolder m_folder;
  std::string m_heard;
};

TEST_F(SoundProgramTest, MovesTurnsDropsAndTheMenuAreHeard) {
  HeardProgram program(*this);
  program.Focus(true).Key(SDLK_F1).Ticks(1).Key(SDLK_UP).Ticks(1).Key(SDLK_LEFT).Ticks(1).Check(
      [&] { EXPECT_EQ(Heard(), "turn move"); });
  program.Key(SDLK_RETURN).Ticks(1).Check([&] { EXPECT_EQ(Heard(), "drop"); });
  program.Key(SDLK_p).Check([&] { EXPECT_EQ(Heard(), "pause"); });
  program.Key(SDLK_F2).Key(SDLK_ESCAPE).Check([&] { EXPECT_EQ(Heard(), "menu"); });
  program.Key(SDLK_RETURN).Check([&] { EXPECT_EQ(Heard(), "resume"); });
  EXPECT_EQ(program.Run(), 0);
}

TEST_F(SoundProgramTest, MSilencesTheGameAndTheChoiceLastsIntoTheNextRun) {
  {
    HeardProgram program(*this);
    PlayADrop(program).Check([&] { EXPECT_EQ(Heard(), "drop"); });
    program.Key(SDLK_m).Check([&] { EXPECT_EQ(Heard(), "silence") << "what still sounds stops"; });
    program.Key(SDLK_RETURN).Ticks(3).Check([&] { EXPECT_EQ(Heard(), ""); });
    EXPECT_EQ(program.Run(), 0);
  }
  EXPECT_EQ(ReadText(m_folder / "settings"), "sound=off\n");
  HeardProgram next(*this);
  PlayADrop(next).Check([&] {
    EXPECT_EQ(Heard(), "");
    EXPECT_TRUE(next.ThisRun().m_sound.IsMuted());
  });
  next.Key(SDLK_m).Key(SDLK_RETURN).Ticks(1).Check([&] { EXPECT_EQ(Heard(), "drop"); });
  EXPECT_EQ(next.Run(), 0);
  EXPECT_EQ(ReadText(m_folder / "settings"), "sound=on\n") << "the close lost the last choice";
}

// M held down: the keyboard's repeats turn nothing, so the sound goes off once and stays off.
TEST_F(SoundProgramTest, AHeldMTurnsTheSoundOffOnceWhateverTheKeyboardRepeats) {
  HeardProgram program(*this);
  program.Focus(true).Check([] {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = SDLK_m;
    for (int repeat = 0; repeat < 4; ++repeat) {
      event.key.repeat = repeat > 0;
      ASSERT_EQ(SDL_PushEvent(&event), 1);
    }
    event.type = SDL_KEYUP;
    event.key.repeat = 0;
    ASSERT_EQ(SDL_PushEvent(&event), 1);
  });
  program.Ticks(1).Check(
      [&] { EXPECT_TRUE(program.ThisRun().m_sound.IsMuted()) << "the repeats turned the sound on again"; });
  EXPECT_EQ(program.Run(), 0);
  EXPECT_EQ(ReadText(m_folder / "settings"), "sound=off\n");
}

// "OFF" in any case is off; a line the player adds by hand while the game runs outlives the next M.
TEST_F(SoundProgramTest, OffInAnyCaseIsOffAndALineAddedWhileTheGameRunsIsKept) {
  WriteText(m_folder / "settings", "sound=OFF\n");
  HeardProgram program(*this);
  PlayADrop(program).Check([&] {
    EXPECT_EQ(Heard(), "") << "OFF was taken for on";
    WriteText(m_folder / "settings", "sound=OFF\ntheme=night\n");
  });
  program.Key(SDLK_m);
  EXPECT_EQ(program.Run(), 0);
  EXPECT_EQ(ReadText(m_folder / "settings"), "sound=on\ntheme=night\n");
}

TEST_F(SoundProgramTest, MuteSilencesOneRunAndLeavesTheSettingsAlone) {
  WriteBytes(m_folder / "settings", std::span(reinterpret_cast<const uint8_t*>("sound=on\n"), 9));
  {
    HeardProgram program(*this);
    program.ThisRun().m_bMute = true;
    PlayADrop(program).Check([&] { EXPECT_EQ(Heard(), ""); });
    EXPECT_EQ(program.Run(), 0);
  }
  EXPECT_EQ(ReadText(m_folder / "settings"), "sound=on\n");
  HeardProgram next(*this);
  PlayADrop(next).Check([&] { EXPECT_EQ(Heard(), "drop"); });
  EXPECT_EQ(next.Run(), 0);
}

TEST_F(SoundProgramTest, WithoutASoundDeviceTheGamePlaysOnAndSaysSoInOneLine) {
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  const CaughtErrors errors;
  HeardProgram program(*this);
  PlayADrop(program).Key(SDLK_LEFT).Ticks(2).Check([&] {
    EXPECT_EQ(program.State(), GAME_RUNNING);
    int bottom = 0;
    for (int column = 0; column < BoardColumns; ++column) bottom += g_board.At(column, BoardRows - 1) != 0;
    EXPECT_GT(bottom, 0) << "the dropped piece lies on the floor";
  });
  EXPECT_EQ(program.Run(), 0);
  const std::string text = errors.Text();
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
  EXPECT_NE(text.find("dropwheel: no sound: "), std::string::npos) << text;
}

TEST_F(SoundProgramTest, SettingsThatCannotBeReadAreNeitherTrustedNorReplaced) {
  std::filesystem::create_directory(m_folder / "settings");
  const CaughtErrors errors;
  HeardProgram program(*this);
  PlayADrop(program).Check([&] { EXPECT_EQ(Heard(), "drop") << "sound stays on"; });
  program.Key(SDLK_m).Key(SDLK_RETURN).Ticks(1).Check([&] {
    EXPECT_EQ(Heard(), "silence") << "the choice holds for this run";
  });
  EXPECT_EQ(program.Run(), 0);
  EXPECT_TRUE(std::filesystem::is_directory(m_folder / "settings"));
  const std::string text = errors.Text();
  EXPECT_NE(text.find("cannot read the settings"), std::string::npos) << text;
  EXPECT_NE(text.find("are not replaced; sound is off until the program ends"), std::string::npos) << text;
}

// A stand-in device's gate and what it saw, kept for as long as the device's thread may still use
// them, which can be after the test has ended.
struct StandInDevice {
  // Comes to the gate and waits there; then goes on.
  void Pass() {
    openedInTime = gate.Pass();
    wentOn = true;
  }

  Gate gate;
  std::atomic<bool> wentOn = false;
  std::atomic<bool> openedInTime = false;  // the gate opened before the device gave up
  std::atomic<bool> savedFirst = false;
};

// The sound device opens once the window shows, off the game's thread: a sound system that keeps
// the program waiting as it opens (a server that takes the connection and never answers) holds up
// neither the window nor the game.
TEST_F(SoundProgramTest, ASoundDeviceSlowToOpenHoldsUpNeitherTheWindowNorTheGame) {
  const auto opening = std::make_shared<StandInDevice>();
  HeardProgram program(*this);
  program.ThisRun().m_sound.m_openOutput = [opening](int32_t, NativeAudioSource&,
                                                     std::string&) -> std::unique_ptr<NativeAudio> {
    opening->Pass();
    return std::make_unique<StandInAudio>();
  };
  PlayADrop(program).Check([&] {
    EXPECT_EQ(program.State(), GAME_RUNNING);
    EXPECT_FALSE(opening->wentOn) << "the window and the game waited for the sound device to open";
    opening->gate.Open();
  });
  EXPECT_EQ(program.Run(), 0);
  EXPECT_TRUE(opening->openedInTime);
}

// At close the game is saved first; then a sound device that does not close (its server has
// stopped answering) is given a short while and left behind: the program ends all the same.
TEST_F(SoundProgramTest, TheCloseSavesTheGameAndDoesNotWaitForASoundDeviceThatHangs) {
  const auto closing = std::make_shared<StandInDevice>();
  const std::filesystem::path saveFile = m_folder / "Dropwheel.dat";
  const auto openStandIn = [closing, saveFile](int32_t, NativeAudioSource&,
                                               std::string&) -> std::unique_ptr<NativeAudio> {
    return std::make_unique<StandInAudio>([closing, saveFile] {
      std::error_code error;
      closing->savedFirst = std::filesystem::file_size(saveFile, error) == SavedGameSize;
      closing->Pass();
    });
  };
  {
    const CaughtErrors errors;
    HeardProgram program(*this);
    program.ThisRun().m_sound.m_openOutput = openStandIn;
    PlayADrop(program);
    EXPECT_EQ(program.Run(), 0);
    EXPECT_FALSE(closing->wentOn) << "the close waited for the sound device";
    EXPECT_NE(errors.Text().find("the sound device does not answer"), std::string::npos) << errors.Text();
  }
  ASSERT_TRUE(closing->gate.Reached()) << "the sound device was never closed";
  EXPECT_TRUE(closing->savedFirst) << "the sound device was closed before the game was saved";
  closing->gate.Open();
}

}  // namespace

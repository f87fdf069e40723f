// A game played in the program, recorded with --record's recorder and replayed by dropwheel-sim,
// which must reach the same state at every tick, ask for the same sounds at the same moments and
// save the same file at the end.
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <map>
#include <sstream>

#include "game/board.h"
#include "game/game_state.h"
#include "platform/fw/frame_wnd.h"
#include "platform/fw/win_app.h"
#include "platform/sdl/sdl_screen.h"
#include "platform/win/desktop.h"
#include "platform/win/messages.h"
#include "platform/win/window.h"
#include "program_driver.h"
#include "shell/dropwheel_doc.h"
#include "shell/replay_recorder.h"
#include "tests/persist/saved_game_fixture.h"
#include "tests/persist/temp_folder.h"
#include "tests/shell/stalling_files.h"
#include "tests/support/run_command.h"
#include "tools/dropwheel-sim/dump.h"

namespace {

// The tilt sensor the fake device library reports.
SensorSample g_sensor{};
uint32_t OpenSensor(uint32_t) { return 1; }
uint32_t ReadFakeSensor(uint32_t, SensorSample* sample) {
  *sample = g_sensor;
  return 1;
}
uint32_t CloseSensor(uint32_t) { return 1; }

class ReplayTest : public testing::Test {
 protected:
  void SetUp() override { g_sensor = {}; }

  // A bridge with a tilt sensor: the frame hooks the wheel on its own window.
  static void FakeDevices(CDeviceBridge& bridge) {
    bridge.m_pfnSensorOpen = &OpenSensor;
    bridge.m_pfnSensorGetDataOutput = &ReadFakeSensor;
    bridge.m_pfnSensorClose = &CloseSensor;
    bridge.m_bSensorAvailable = 1;
  }

  // Ticks one by one, noting the program's own dump after each.
  ProgramDriver& Play(ProgramDriver& program, int ticks) {
    for (int i = 0; i < ticks; ++i) {
      program.Ticks(1).Check([this, &program] {
        std::ostringstream dump;
        WriteDump(dump, program.View()->Game(), program.State(), program.Document()->Session().Wheel());
        m_programDumps[g_tickCounter] = dump.str();
      });
    }
    return program;
  }

  // Notes the program's dump after every tick it runs, however many it runs at one wake.
  ProgramDriver& DumpEveryTick(ProgramDriver& program) {
    return program.Check([this, &program] {
      g_dumping = this;
      g_dumpingProgram = &program;
      const HWND view = program.View()->m_hWnd;
      g_viewProc = reinterpret_cast<WNDPROC>(
          SetWindowLongW(view, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(&ReplayTest::DumpingViewProc)));
    });
  }
  static LRESULT DumpingViewProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    const LRESULT result = CallWindowProcW(g_viewProc, hWnd, message, wParam, lParam);
    if (message == WM_TIMER) {
      std::ostringstream dump;
      WriteDump(dump, g_dumpingProgram->View()->Game(), g_dumpingProgram->State(),
                g_dumpingProgram->Document()->Session().Wheel());
      g_dumping->m_programDumps[g_tickCounter] = dump.str();
    }
    return result;
  }
  static inline ReplayTest* g_dumping = nullptr;
  static inline ProgramDriver* g_dumpingProgram = nullptr;
  static inline WNDPROC g_viewProc = nullptr;

  static ProgramDriver& Wheel(ProgramDriver& program, int direction) {
    return program.Check(
        [direction] { PostMessageW(AfxGetMainWnd()->m_hWnd, WM_NAVWHEEL, direction < 0 ? 0x101 : 0x001, 0); });
  }

  static ProgramDriver& Tilt(ProgramDriver& program, int16_t portrait, int16_t landscape) {
    return program.Check([portrait, landscape] { g_sensor = {portrait, landscape, {}}; });
  }

  static ProgramDriver& Resize(ProgramDriver& program, int width, int height) {
    return program.Check([width, height] {
      auto* screen = dynamic_cast<SdlScreen*>(GetNativeScreen());
      ASSERT_NE(screen, nullptr);
      SDL_SetWindowSize(screen->Window(), width, height);
      SDL_Event event{};
      event.type = SDL_WINDOWEVENT;
      event.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
      SDL_PushEvent(&event);
    });
  }

  // A window smaller than its soft-key bar, as a window manager that ignores the minimum size, or
  // none, leaves it: the view gets no pixels.
  static ProgramDriver& Shrink(ProgramDriver& program) {
    return program.Check([] {
      auto* screen = dynamic_cast<SdlScreen*>(GetNativeScreen());
      ASSERT_NE(screen, nullptr);
      SDL_SetWindowMinimumSize(screen->Window(), 1, 1);
    });
  }

  // Records the script, then replays it with a dump after every tick and a close at the end, which
  // leaves the program's saved game savedSize bytes long.
  void RecordAndReplay(const std::function<void(ProgramDriver&)>& play, FileSystem& files = SystemFiles(),
                       std::size_t savedSize = SavedGameSize) {
    const std::filesystem::path recording = m_folder / "game.script";
    {
      ProgramDriver program(m_folder);
      ProgramRun& run = program.ThisRun();
      FakeDevices(run.m_bridge);
      std::string error;
      ASSERT_TRUE(run.m_recorder.Open(recording, error, files)) << error;
      run.m_sound.m_onCue = [this](SoundCue cue) {
        // The menu's click is the program's own, not the game's: no replay has it.
        if (cue == SoundCue::Menu) return;
        m_programCues += "cue " + std::to_string(g_tickCounter) + " " + SoundCueName(cue) + "\n";
      };
      play(program);
      ASSERT_EQ(program.Run(), 0);
      run.m_recorder.Close();
    }
    std::ifstream in(recording);
    std::ofstream replay(m_folder / "replay.script");
    for (std::string line; std::getline(in, line);) {
      replay << line << '\n';
      if (line == "tick") replay << "dump\n";
    }
    replay << "close replayed.dat\n";
    replay.close();
    const CommandOutcome outcome = RunCommand(std::string(DROPWHEEL_SIM_PATH) + " --cues --write-in " +
                                              m_folder.string() + " " + (m_folder / "replay.script").string());
    ASSERT_EQ(outcome.status, 0) << outcome.out;
    // By the sleeping schedule too, as the program ran it: the same in every line and every frame.
    const CommandOutcome bothWays =
        RunCommand(std::string(DROPWHEEL_SIM_PATH) + " --cues --check-schedule --write-in " + m_folder.string() + " " +
                   (m_folder / "replay.script").string() + " 2>&1");
    EXPECT_EQ(bothWays.status, 0) << bothWays.out;

    std::istringstream dumps(outcome.out);
    std::size_t compared = 0;
    std::string replayedCues;
    for (std::string line; std::getline(dumps, line);) {
      if (line.starts_with("cue ")) {
        replayedCues += line + '\n';
        continue;
      }
      const int32_t tick = std::stoi(line.substr(line.find(':') + 1));
      ASSERT_TRUE(m_programDumps.contains(tick)) << "the replay has a tick the program did not: " << line;
      ASSERT_EQ(line + '\n', m_programDumps[tick]) << "at tick " << tick;
      ++compared;
    }
    EXPECT_EQ(compared, m_programDumps.size()) << "ticks missing from the replay";
    EXPECT_EQ(replayedCues, m_programCues);
    EXPECT_NE(m_programCues, "") << "the game made no sound to compare";
    ASSERT_EQ(ReadBytes(m_folder / "Dropwheel.dat").size(), savedSize);
    EXPECT_EQ(ReadBytes(m_folder / "replayed.dat"), ReadBytes(m_folder / "Dropwheel.dat"));
  }

  std::string Recording() const {
    const std::vector<uint8_t> bytes = ReadBytes(m_folder / "game.script");
    return std::string(bytes.begin(), bytes.end());
  }

  TempFolder m_temp;
  std::filesystem::path m_folder = m_temp.Path();
  std::map<int32_t, std::string> m_programDumps;
  std::string m_programCues;  // "cue TICK NAME" lines, as dropwheel-sim --cues prints them
};

TEST_F(ReplayTest, AGameWithEveryInputReplaysTickForTickAndSavesTheSameFile) {
  RecordAndReplay([this](ProgramDriver& program) {
    Play(program.Focus(true), 2);
    Tilt(program, 150, 0);
    Play(program.Key(SDLK_F1), 3);  // no game yet: New starts one at once
    Play(program.Key(SDLK_LEFT).Key(SDLK_UP).Key(SDLK_UP), 3);
    Play(Wheel(Wheel(program, 1), 1), 3);
    Play(Tilt(program, 250, 0), 2);
    Play(Tilt(program, -120, 0), 2);
    Play(program.Key(SDLK_DOWN).Key(SDLK_RETURN), 6);
    Play(program.Focus(false), 3);
    Play(program.Focus(true).Key(SDLK_RETURN), 2);
    Play(Resize(program, 640, 480), 6);
    Play(Tilt(program, 0, 300), 3);
    Play(program.Key(SDLK_F1), 3);                       // the question, with ticks behind it
    Play(program.Key(SDLK_ESCAPE).Key(SDLK_RETURN), 4);  // no, and resume
    Play(program.Key(SDLK_F1), 2);
    Play(program.Key(SDLK_TAB).Key(SDLK_RETURN), 3);  // yes
    Play(Wheel(Wheel(Wheel(program, -1), -1), -1).Key(SDLK_RIGHT).Key(SDLK_RIGHT), 40);
    program.Check([&program] { ASSERT_EQ(program.State(), GAME_RUNNING); });
  });
  const std::string recording = Recording();
  for (const char* line : {"\ndevices on\n", "\nstart none\n", "\nnew\n", "\nkey left\n", "\nwheel 1\n", "\nwheel -1\n",
                           "\ntilt 150 0\n", "\ntilt -120 0\n", "\nfocus off\n", "\nfocus on\n", "\nsize 640 428\n",
                           "\nnew ask\n", "\nanswer no\n", "\nanswer yes\n"}) {
    EXPECT_NE(recording.find(line), std::string::npos) << "no" << line << "in the recording";
  }
  EXPECT_EQ(recording.find("level"), std::string::npos) << "games that start at level 1 never say so";
}

// The starting level changes the game: the recording says which level each new game starts at,
// the one of the settings file and the one chosen in the preferences, and replays the same.
TEST_F(ReplayTest, TheStartingLevelOfTheSettingsAndOfThePreferencesIsCarriedInTheRecording) {
  WriteText(m_folder / "settings", "level=12\n");
  RecordAndReplay([this](ProgramDriver& program) {
    Play(program.Focus(true), 2);
    Play(program.Key(SDLK_F1), 3);
    program.Check([&program] { ASSERT_EQ(program.View()->Game().m_level, 12); });
    Play(program.Key(SDLK_LEFT), 5);
    // The level's "-", nine times: the next game starts at level 3.
    program.Key(SDLK_F2).Key(SDLK_RETURN);
    for (int i = 0; i < 9; ++i) program.Key(SDLK_RETURN);
    Play(program.Key(SDLK_ESCAPE), 2);
    Play(program.Key(SDLK_F1), 2);
    Play(program.Key(SDLK_TAB).Key(SDLK_RETURN), 5);  // yes
    program.Check([&program] {
      ASSERT_EQ(program.State(), GAME_RUNNING);
      ASSERT_EQ(program.View()->Game().m_level, 3);
    });
  });
  const std::string recording = Recording();
  ASSERT_NE(recording.find("\nlevel 12\n"), std::string::npos) << recording;
  EXPECT_GT(recording.find("\nlevel 3\n"), recording.find("\nlevel 12\n")) << recording;
}

// The program sleeps through the ticks that will find nothing to do and runs them when it wakes,
// before what woke it: its recording still holds every tick with every input between the same two
// ticks, and replays the same, tick for tick and by the sleeping schedule.
TEST_F(ReplayTest, AGameRecordedWhileTheProgramSleepsThroughQuietTicksReplaysTickForTick) {
  RecordAndReplay([this](ProgramDriver& program) {
    DumpEveryTick(program.Focus(true)).Sleep(3);
    program.Key(SDLK_F1).Sleep(4);  // a new game: gravity's steps wake it, one tick in 25
    program.Key(SDLK_LEFT).Sleep(2).Key(SDLK_UP).Key(SDLK_RIGHT).Sleep(3);
    program.Focus(false).Sleep(3).Focus(true).Key(SDLK_RETURN).Sleep(3);  // paused behind the focus, resumed
    Wheel(Wheel(program, 1), 1).Sleep(2);
    Tilt(program, 150, 0).Sleep(4);
    Tilt(program, 0, 0).Sleep(2);
    program.Key(SDLK_RETURN).Sleep(4).Key(SDLK_DOWN).Sleep(3);
    program.Check([&program] {
      ASSERT_EQ(program.State(), GAME_RUNNING);
      EXPECT_GT(g_tickCounter, 200) << "the loop woke for nearly every tick";
    });
  });
}

// The same input at the same moments, to a program that wakes for every tick and to one that sleeps
// through those that will find nothing to do: each key, focus change and wheel step lands between
// the same two ticks, and the game ends the same.
TEST_F(ReplayTest, InputLandsBetweenTheSameTicksWhetherTheProgramSleepsOrNot) {
  const auto record = [this](bool sleeping) {
    const std::filesystem::path folder = m_folder / (sleeping ? "asleep" : "awake");
    std::filesystem::create_directory(folder);
    ProgramDriver program(folder);
    FakeDevices(program.ThisRun().m_bridge);
    std::string error;
    EXPECT_TRUE(program.ThisRun().m_recorder.Open(folder / "game.script", error)) << error;
    // Awake, the loop wakes every millisecond: for every tick, each on time.
    program.WakeEveryMillisecond(!sleeping).Focus(true);
    // Between ticks, never on one: which of the two comes first then is anyone's guess.
    program.Until(310).Key(SDLK_F1).Until(713).Key(SDLK_LEFT).Until(1234).Key(SDLK_UP).Key(SDLK_UP);
    program.Until(1502).Focus(false).Until(1811).Focus(true).Until(1904).Key(SDLK_RETURN);
    Wheel(Wheel(program.Until(2107), 1), 1).Until(2418).Key(SDLK_RIGHT).Until(3003).Key(SDLK_RETURN);
    program.Until(3511).Key(SDLK_DOWN).Until(4000);
    EXPECT_EQ(program.Run(), 0);
    program.ThisRun().m_recorder.Close();
    const std::vector<uint8_t> bytes = ReadBytes(folder / "game.script");
    return std::pair{std::string(bytes.begin(), bytes.end()), ReadBytes(folder / "Dropwheel.dat")};
  };
  const auto awake = record(false);
  const auto asleep = record(true);
  EXPECT_EQ(asleep.first, awake.first);
  EXPECT_EQ(asleep.second, awake.second) << "the game saved at the close";
  std::size_t ticks = 0;
  for (std::size_t at = awake.first.find("\ntick\n"); at != std::string::npos;
       at = awake.first.find("\ntick\n", at + 1)) {
    ++ticks;
  }
  EXPECT_EQ(ticks, 159u) << "a tick every 25 ms of the 4 s but the last, due as the close came";
}

TEST_F(ReplayTest, AResumedGameIsCarriedInTheRecording) {
  WriteBytes(m_folder / "Dropwheel.dat", FixtureBytes());
  RecordAndReplay([this](ProgramDriver& program) {
    Play(program.Focus(true), 2);
    program.Check([&program] { ASSERT_EQ(program.State(), GAME_PAUSED); });
    // A few ticks only: the well of this game is nearly full, and closing must find it paused.
    Play(program.Key(SDLK_RETURN).Key(SDLK_LEFT).Key(SDLK_UP), 2);
    Play(program.Focus(false), 2);
    program.Check([&program] {
      ASSERT_EQ(program.State(), GAME_PAUSED);
      ASSERT_EQ(program.View()->Game().m_current.x, 2) << "the piece was not moved";
    });
  });
  EXPECT_NE(Recording().find("\nstart 00000000030000001400"), std::string::npos) << Recording();
}

// The end of a game empties the program's saved game, and the replay's close leaves its file so too.
TEST_F(ReplayTest, AGameThatEndsLeavesTheReplayedSaveEmptyAsTheProgramsIs) {
  WriteBytes(m_folder / "Dropwheel.dat", EncodeSavedGame(AlmostOverGame()));
  RecordAndReplay(
      [this](ProgramDriver& program) {
        Play(program.Focus(true), 1);
        Play(program.Key(SDLK_RETURN).Key(SDLK_RETURN), 3);
        program.Check([&program] { ASSERT_EQ(program.State(), GAME_OVER); });
      },
      SystemFiles(), 0);
}

// A damaged saved game is no game to the replay: the question New asks about the file is the
// file's, and the recording holds only the new game that the answer started.
TEST_F(ReplayTest, ANewGameOverADamagedSaveReplaysWithoutTheQuestionAboutTheFile) {
  SavedGameBytes damaged = FixtureBytes();
  damaged[saved_game_offset::Level] = 0;
  WriteBytes(m_folder / "Dropwheel.dat", damaged);
  RecordAndReplay([this](ProgramDriver& program) {
    Play(program.Focus(true).Key(SDLK_RETURN), 2);  // Enter: the message about the file
    Play(program.Key(SDLK_F1), 2);                  // the question stays up for two ticks
    Play(program.Key(SDLK_TAB).Key(SDLK_RETURN), 3);
    program.Check([&program] { ASSERT_EQ(program.State(), GAME_RUNNING); });
    Play(program.Key(SDLK_LEFT), 3);
  });
  EXPECT_NE(Recording().find("\nstart none\n"), std::string::npos) << Recording();
}

// Whatever size the window has is recorded, and replays: even one too small for the soft-key bar.
TEST_F(ReplayTest, AWindowSmallerThanItsSoftKeyBarReplays) {
  RecordAndReplay([this](ProgramDriver& program) {
    Play(program.Focus(true).Key(SDLK_F1), 3);
    Play(Resize(Shrink(program), 1, 1).Key(SDLK_LEFT), 12);
    Play(Resize(program, 300, 200).Key(SDLK_RIGHT), 12);
    Play(Resize(program, 480, 640), 12);
    program.Check([&program] { ASSERT_EQ(program.State(), GAME_RUNNING); });
  });
  const std::string recording = Recording();
  for (const char* line : {"\nsize 1 0\n", "\nsize 300 148\n"}) {
    EXPECT_NE(recording.find(line), std::string::npos) << "no" << line << "in the recording";
  }
}

// The recording is written by a writer of its own: a file system that stops answering holds up
// neither the tick nor the input, and what was played reaches the file once it answers again.
TEST_F(ReplayTest, AFileSystemThatStopsAnsweringNeverHoldsUpTheGame) {
  StallingFiles files;
  RecordAndReplay(
      [this, &files](ProgramDriver& program) {
        Play(program.Focus(true).Key(SDLK_F1), 3);
        program.Check([&files] { files.StopAnswering(); });
        Play(program.Key(SDLK_LEFT), 2);
        program.Check([&files] { ASSERT_TRUE(files.WaitForAHeldWrite()) << "no write was held up"; });
        Play(Wheel(program.Key(SDLK_UP).Key(SDLK_RIGHT), 1), 40);
        program.Check([&files] { files.Answer(); });
        Play(program.Key(SDLK_DOWN), 3);
      },
      files);
  EXPECT_EQ(files.WritesOnTheGameThreadWhileStalled(), 0) << "the game's thread waited for the file system";
}

TEST_F(ReplayTest, AFileThatCannotBeOpenedIsRefusedAndNothingIsWritten) {
  std::filesystem::create_symlink(m_folder / "elsewhere.script", m_folder / "link.script");
  std::filesystem::create_directory(m_folder / "folder");
  const struct {
    std::filesystem::path path;
    const char* reason;
  } cases[] = {
      {m_folder / "missing" / "game.script", "No such file or directory"},
      {m_folder / "link.script", "symbolic link"},
      {m_folder / "folder", "Is a directory"},
  };
  for (const auto& refused : cases) {
    std::string error;
    ReplayRecorder recorder;
    EXPECT_FALSE(recorder.Open(refused.path, error)) << refused.path;
    EXPECT_NE(error.find(refused.reason), std::string::npos) << error;
  }
  EXPECT_FALSE(std::filesystem::exists(m_folder / "elsewhere.script")) << "the link was followed";
  EXPECT_FALSE(std::filesystem::exists(m_folder / "missing"));

  // The program says so and stops before it opens a window or touches its saved game.
  const CommandOutcome outcome =
      RunCommand("SDL_VIDEODRIVER=dummy XDG_RUNTIME_DIR=" + m_folder.string() + " " + std::string(DROPWHEEL_PATH) +
                 " --record " + (m_folder / "link.script").string() + " 2>&1");
  EXPECT_EQ(outcome.status, 1);
  EXPECT_EQ(outcome.out,
            "dropwheel: cannot record to '" + (m_folder / "link.script").string() + "': it is a symbolic link\n");
}

}  // namespace

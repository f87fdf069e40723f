#include "session/game_session.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "game/board.h"
#include "persist/save_file.h"
#include "tests/files/file_at.h"
#include "tests/persist/saved_game_fixture.h"
#include "tests/persist/temp_folder.h"

namespace {

// A window the test sets, with the devices in place.
class TestWindow : public SessionWindow {
 public:
  ClientSize ClientSizeNow() override { return {480, 588}; }
  bool IsFrameForeground() override { return foreground; }
  bool HasDevices() override { return true; }
  TiltSample ReadSensor() override { return tilt; }
  bool HasTiltSource() override { return tilt.portraitTilt != 0 || tilt.landscapeTilt != 0; }
  uint32_t Clock() override { return 7; }
  void Invalidate() override {}
  void KeepScreenOn(bool on) override { screenOn = on; }
  void PlayCue(SoundCue) override {}

  bool foreground = true;
  bool screenOn = false;
  TiltSample tilt{};
};

// Every line the session hands its recording, unfiltered.
class Lines : public SessionRecording {
 public:
  void Record(const ScriptCommand& command) override { lines.push_back(ScriptLineOf(command)); }
  std::vector<std::string> lines;
};

// The question's answer, or none to leave it open.
class Question : public NewGameQuestion {
 public:
  std::optional<bool> Ask() override {
    ++asked;
    return answer;
  }
  std::optional<bool> answer;
  int asked = 0;
};

class GameSessionTest : public testing::Test {
 protected:
  GameSessionTest() { m_session.AttachWindow(m_window); }

  // Start-up with these files, and a game started by New and its first tick.
  void StartAGame(SessionFiles files = {}) {
    m_session.StartUp(std::move(files));
    m_session.InitialUpdate();
    ASSERT_TRUE(m_session.New());
    m_session.InitialUpdate();
    m_session.Tick();
    ASSERT_EQ(m_session.State(), GAME_RUNNING);
    m_recording.lines.clear();
  }

  TestWindow m_window;
  Lines m_recording;
  Question m_question;
  std::ostringstream m_err;
  GameSession m_session{m_question, &m_recording, m_err};
};

// The recording hears each input as it comes and each reading as the game makes it, so that a
// reading always comes before the tick that read it.
TEST_F(GameSessionTest, TheRecordingHearsEveryInputAndReadingBeforeTheTickThatReadIt) {
  m_session.StartUp({});
  m_session.InitialUpdate();
  EXPECT_EQ(m_recording.lines,
            (std::vector<std::string>{"size 480 588", "size 480 588", "devices on", "clock 7", "start none"}));
  m_recording.lines.clear();
  m_window.tilt = {150, 0};
  m_session.Press(GameKeyId::Left);
  m_session.WheelStep(-1);
  m_session.Tick();  // tick 1: the tilt is read
  EXPECT_EQ(m_recording.lines, (std::vector<std::string>{"key left", "wheel -1", "tilt 150 0", "tick"}));
  m_recording.lines.clear();
  ASSERT_TRUE(m_session.New());
  EXPECT_EQ(m_recording.lines, (std::vector<std::string>{"new"}));
  EXPECT_EQ(m_question.asked, 0) << "no game was in progress";
}

// The window's question is answered at once; the headless player's may stay open, with the game
// paused behind it, until its answer comes.
TEST_F(GameSessionTest, TheQuestionAtNewIsAnsweredAtOnceOrLeftOpenUntilTheAnswer) {
  StartAGame();
  m_question.answer = false;
  EXPECT_FALSE(m_session.New());
  EXPECT_EQ(m_session.State(), GAME_PAUSED);
  m_question.answer.reset();
  EXPECT_FALSE(m_session.New());
  EXPECT_TRUE(m_session.QuestionOpen());
  m_session.Tick();
  EXPECT_EQ(m_session.State(), GAME_PAUSED) << "the ticks behind the question";
  EXPECT_TRUE(m_session.Answer(true));
  EXPECT_FALSE(m_session.QuestionOpen());
  EXPECT_EQ(m_session.State(), GAME_NEW);
  EXPECT_EQ(m_recording.lines,
            (std::vector<std::string>{"new ask", "answer no", "new ask", "tilt 0 0", "tick", "answer yes"}));
}

// The player's saved game is emptied at once when its game is given up, and only a game in
// progress is written at close; a session that keeps no saved game of its own leaves the emptying
// to the file its close is given.
TEST_F(GameSessionTest, TheSavedGameIsEmptiedWhenGivenUpAndWrittenAtCloseOnlyInProgress) {
  const TempFolder folder;
  const FileInFolder own = FileAt(folder / "Dropwheel.dat");
  const FileInFolder closeFile = FileAt(folder / "close.dat");
  WriteBytes(folder / "Dropwheel.dat", FixtureBytes());
  WriteBytes(folder / "close.dat", FixtureBytes());
  StartAGame({.savedGame = own});
  m_question.answer = true;
  ASSERT_TRUE(m_session.New());
  EXPECT_EQ(ReadBytes(folder / "Dropwheel.dat").size(), 0u) << "a confirmed New gives the game up at once";
  EXPECT_FALSE(m_session.InProgress());
  EXPECT_TRUE(m_session.ChangesAtClose());
  EXPECT_EQ(m_session.SaveAtClose(), std::error_code());
  EXPECT_EQ(ReadBytes(folder / "Dropwheel.dat").size(), 0u) << "nothing to write at close";
  EXPECT_EQ(m_session.CloseInto(closeFile), std::error_code());
  EXPECT_EQ(ReadBytes(folder / "close.dat").size(), 0u) << "a file standing for the player's";
  m_session.InitialUpdate();
  m_session.Tick();
  EXPECT_EQ(m_session.SaveAtClose(), std::error_code());
  EXPECT_EQ(ReadBytes(folder / "Dropwheel.dat").size(), SavedGameSize) << "the game in progress";
  EXPECT_EQ(m_err.str(), "");
}

// The window is told after every tick whether the screen must stay lit: while a game runs.
TEST_F(GameSessionTest, TheScreenStaysLitWhileAGameRuns) {
  StartAGame();
  EXPECT_TRUE(m_window.screenOn);
  m_window.foreground = false;
  m_session.Tick();
  EXPECT_EQ(m_session.State(), GAME_PAUSED);
  EXPECT_FALSE(m_window.screenOn);
}

// Each line a recording writes reads back as the command it was written from.
TEST(ScriptLineOf, EveryRecordedLineReadsBackTheSame) {
  for (const char* line : {"tick", "tick 12", "key pause", "wheel -1", "tilt -32768 32767", "focus off", "new",
                           "new no", "new ask", "answer yes", "answer no", "size 1 0", "clock 4294967295", "devices on",
                           "start none", "dump", "close my game.dat"}) {
    ScriptCommand command;
    std::string error;
    ASSERT_TRUE(ParseScriptLine(line, command, error)) << line << ": " << error;
    EXPECT_EQ(ScriptLineOf(command), line);
  }
  ScriptCommand start;
  start.kind = ScriptCommand::Kind::Start;
  start.start = FixtureGame();
  ScriptCommand again;
  std::string error;
  ASSERT_TRUE(ParseScriptLine(ScriptLineOf(start), again, error)) << error;
  EXPECT_TRUE(again.start == start.start);
}

}  // namespace

// The player's settings kept in the settings file: the sound's choice and the preferences, read in
// any case, damaged lines named, and written off the game's thread, from the file as it is by then,
// with only the last choice counting.
#include "shell/settings_keeper.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "tests/files/file_at.h"
#include "tests/persist/temp_folder.h"
#include "tests/shell/stalling_files.h"
#include "tests/support/x_session.h"

namespace {

class SoundChoiceTest : public testing::Test {
 protected:
  TempFolder m_folder;
  const std::filesystem::path m_path = m_folder / "settings";
  std::ostringstream m_err;
  SettingsKeeper m_choice;
};

struct ReadCase {
  const char* text;
  bool soundOn;
  bool damaged;  // named on the error stream
};

void PrintTo(const ReadCase& read, std::ostream* out) { *out << '"' << read.text << '"'; }

class SoundChoiceRead : public SoundChoiceTest, public testing::WithParamInterface<ReadCase> {};

TEST_P(SoundChoiceRead, TakesOnAndOffInAnyCaseAndNamesADamagedLineOnce) {
  WriteText(m_path, GetParam().text);
  m_choice.Load(FileAt(m_path), m_err);
  EXPECT_EQ(m_choice.SoundOn(), GetParam().soundOn);
  const std::string said = m_err.str();
  if (GetParam().damaged) {
    EXPECT_NE(said.find("' of '" + m_path.string() + "' is damaged"), std::string::npos) << said;
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
  } else {
    EXPECT_EQ(said, "");
  }
}

INSTANTIATE_TEST_SUITE_P(Lines, SoundChoiceRead,
                         testing::Values(ReadCase{"sound=off\n", false, false}, ReadCase{"sound=OFF\n", false, false},
                                         ReadCase{" sound = Off \r\n", false, false},
                                         ReadCase{"sound=on\n", true, false}, ReadCase{"sound=ON\n", true, false},
                                         ReadCase{"", true, false}, ReadCase{"theme=night\n", true, false},
                                         ReadCase{"sound=off junk\n", true, true}, ReadCase{"sound=offf\n", true, true},
                                         ReadCase{"sound=loud\n", true, true}, ReadCase{"sound=\n", true, true}));

// Lines the player adds while the game runs stay: the file is read again before it is rewritten.
TEST_F(SoundChoiceTest, KeepsWhatWasAddedToTheFileSinceItWasRead) {
  WriteText(m_path, "sound=on\n");
  m_choice.Load(FileAt(m_path), m_err);
  WriteText(m_path, "# mine\nsound=on\ntheme=night\n");
  m_choice.Keep(false);
  ASSERT_TRUE(m_choice.Finish());
  EXPECT_EQ(ReadText(m_path), "# mine\nsound=off\ntheme=night\n");
  EXPECT_EQ(m_err.str(), "");
}

// A disk that stops answering holds up only the writer: every choice is taken at once on the
// game's thread, and only the last one that waited is written once the disk answers again.
TEST_F(SoundChoiceTest, NeverWaitsOnTheDiskAndWritesOnlyTheLastChoice) {
  StallingFiles files;
  m_choice.Load(FileAt(m_path), m_err, files);
  files.StopAnswering();
  m_choice.Keep(false);
  ASSERT_TRUE(files.WaitForAHeldWrite());
  for (int press = 0; press < 20; ++press) m_choice.Keep(press % 2 == 0);
  EXPECT_FALSE(m_choice.SoundOn());
  EXPECT_EQ(files.WritesOnTheGameThreadWhileStalled(), 0);
  files.Answer();
  ASSERT_TRUE(m_choice.Finish());
  EXPECT_EQ(ReadText(m_path), "sound=off\n");
  EXPECT_EQ(m_folder.Names(), std::vector<std::string>{"settings"}) << "a temporary file was left";
}

// The close waits for the last choice; a disk that never answers holds the close up no longer
// than the limit.
TEST_F(SoundChoiceTest, TheCloseKeepsTheLastChoiceAndWaitsForAHungDiskOnlySoLong) {
  m_choice.Load(FileAt(m_path), m_err);
  m_choice.Keep(false);
  ASSERT_TRUE(m_choice.Finish());
  EXPECT_EQ(ReadText(m_path), "sound=off\n");

  // Never destroyed: the writer left to end on its own outlives the test.
  static StallingFiles* const stalling = new StallingFiles;
  StallingFiles& files = *stalling;
  SettingsKeeper hung;
  hung.Load(FileAt(m_path), m_err, files);
  files.StopAnswering();
  hung.Keep(true);
  ASSERT_TRUE(files.WaitForAHeldWrite());
  EXPECT_FALSE(hung.Finish(std::chrono::milliseconds(0)));
  files.Answer();
  EXPECT_TRUE(WaitFor([&] { return ReadText(m_path) == "sound=on\n"; })) << "the writer left alone ends its write";
}

}  // namespace

namespace {

// The preferences' lines: each as the player wrote it, in any case, beside the sound's and lines of
// others; two commands that would share a key are not both given it.
TEST_F(SoundChoiceTest, ReadsThePreferencesBesideTheSound) {
  WriteText(m_path,
            "sound=off\nlevel=12\npatterns=ON\nsteady=off\nkey.left=a\nkey.turn=W up\npad.turn=x\n"
            "pad.menu=dpadup\npad.left=a\ntheme=night\n");
  m_choice.Load(FileAt(m_path), m_err);
  EXPECT_FALSE(m_choice.SoundOn());
  const Preferences& chosen = m_choice.Chosen();
  EXPECT_EQ(chosen.startingLevel, 12);
  EXPECT_TRUE(chosen.patterns);
  EXPECT_EQ(chosen.steadyMessages, std::optional(false));
  EXPECT_EQ(chosen.controls[ControlId::Left].keys, (std::array<uint16_t, 2>{'A', NoKey}));
  EXPECT_EQ(chosen.controls[ControlId::Turn].keys, (std::array<uint16_t, 2>{'W', 0x26}));
  EXPECT_EQ(chosen.controls[ControlId::Turn].buttons, (std::array<uint8_t, 2>{pad_button::X, NoButton}));
  EXPECT_EQ(chosen.controls[ControlId::Menu].buttons, (std::array<uint8_t, 2>{pad_button::DpadUp, NoButton}));
  // A is Drop's, so it cannot be Left's too.
  EXPECT_EQ(chosen.controls[ControlId::Left].buttons, (std::array<uint8_t, 2>{pad_button::DpadLeft, NoButton}));
  EXPECT_EQ(m_err.str(), "dropwheel: the line 'pad.left=a' of '" + m_path.string() +
                             "' is damaged (it gives left a gamepad button that drop has; left keeps the phone's).\n");
}

struct DamagedCase {
  const char* line;
  const char* why;  // what the message says
};

void PrintTo(const DamagedCase& damaged, std::ostream* out) { *out << '"' << damaged.line << '"'; }

class DamagedPreference : public SoundChoiceTest, public testing::WithParamInterface<DamagedCase> {};

TEST_P(DamagedPreference, IsNamedOnceAndTheChoiceIsThePhones) {
  WriteText(m_path, std::string("sound=off\n") + GetParam().line + "\n");
  m_choice.Load(FileAt(m_path), m_err);
  EXPECT_FALSE(m_choice.SoundOn()) << "a damaged line costs the others nothing";
  EXPECT_EQ(m_choice.Chosen(), Preferences{});
  const std::string said = m_err.str();
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
  EXPECT_NE(said.find(std::string("the line '") + GetParam().line + "' of '"), std::string::npos) << said;
  EXPECT_NE(said.find(GetParam().why), std::string::npos) << said;
}

INSTANTIATE_TEST_SUITE_P(
    Lines, DamagedPreference,
    testing::Values(DamagedCase{"level=0", "no level from 1 to 20"}, DamagedCase{"level=21", "no level from 1 to 20"},
                    DamagedCase{"level=12x", "no level from 1 to 20"}, DamagedCase{"level=", "no level from 1 to 20"},
                    DamagedCase{"patterns=maybe", "neither on nor off"}, DamagedCase{"steady=", "neither on nor off"},
                    DamagedCase{"key.left=Nope", "names no key"}, DamagedCase{"key.left=A B C", "names no key"},
                    DamagedCase{"key.left=A a", "names no key"}, DamagedCase{"key.left=M", "names no key"},
                    DamagedCase{"key.left=Escape", "names no key"}, DamagedCase{"pad.left=B", "no gamepad button"},
                    DamagedCase{"key.right=Up", "gives right a key that turn has"},
                    DamagedCase{"pad.drop=Start", "gives drop a gamepad button that new has"}));

// Only the preferences that changed are written, beside what the file holds; choosing them again
// writes nothing.
TEST_F(SoundChoiceTest, KeepsOnlyThePreferencesThatChanged) {
  WriteText(m_path, "theme=night\nsound=on\n");
  m_choice.Load(FileAt(m_path), m_err);
  Preferences chosen = m_choice.Chosen();
  chosen.startingLevel = 3;
  chosen.controls[ControlId::Left].keys = {'A', NoKey};
  chosen.controls[ControlId::Pause].buttons = {pad_button::DpadUp, NoButton};
  chosen.controls[ControlId::Turn].buttons = {pad_button::X, NoButton};
  m_choice.Keep(chosen);
  ASSERT_TRUE(m_choice.Finish());
  EXPECT_EQ(ReadText(m_path), "theme=night\nsound=on\nlevel=3\nkey.left=A\npad.turn=X\npad.pause=DpadUp\n");
  m_choice.Load(FileAt(m_path), m_err);
  EXPECT_EQ(m_choice.Chosen(), chosen) << "what is kept reads back the same";
  WriteText(m_path, "# by hand\n");
  m_choice.Keep(chosen);
  ASSERT_TRUE(m_choice.Finish());
  EXPECT_EQ(ReadText(m_path), "# by hand\n") << "nothing changed, nothing written";
  EXPECT_EQ(m_err.str(), "");
}

}  // namespace

/*
 * Checks the settings as text, as a file and by the place chosen for that file. The text cases run
 * one table through Parse, Value, Set and Text. The file tests read and write in a temporary
 * folder through FailingFiles, which can make a read or a rename fail on demand. The last test
 * fills in a RunningProgram by hand and follows the choice of folder from one candidate to the
 * next.
 */
#include "persist/settings_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "persist/save_path.h"
#include "tests/files/file_at.h"
#include "tests/persist/temp_folder.h"

namespace {

std::string Text(const std::filesystem::path& path) {
  const std::vector<uint8_t> bytes = ReadBytes(path);
  return {bytes.begin(), bytes.end()};
}

// A file as the player or another version left it, what the program reads from it, and the file
// after the program has set the sound off.
struct TextCase {
  const char* name;
  const char* text;
  const char* sound;  // "-" when there is no value
  const char* afterSoundOff;
};

class SettingsTextTest : public testing::TestWithParam<TextCase> {};

TEST_P(SettingsTextTest, ReadsItsOwnLinesAndKeepsEveryOtherLineAsItStands) {
  const TextCase& c = GetParam();
  SettingsText settings = SettingsText::Parse(c.text);
  // Read before Set, which replaces the value the file came with.
  const std::optional<std::string> sound = settings.Value("sound");
  EXPECT_EQ(sound.value_or("-"), c.sound);
  settings.Set("sound", "off");
  EXPECT_EQ(settings.Text(), c.afterSoundOff);
}

// Value gives back what stands after the sign without judging it, so "loud" is returned as it is.
// When a name has several lines the last one counts, but Set keeps the place of the first: off,
// x=1, on reads as "on" and becomes off, x=1. A last line without its newline gets one before a
// new line is added. The names become part of the test names, where GoogleTest allows no spaces or
// dashes.
INSTANTIATE_TEST_SUITE_P(
    Files, SettingsTextTest,
    testing::Values(TextCase{"Empty", "", "-", "sound=off\n"}, TextCase{"On", "sound=on\n", "on", "sound=off\n"},
                    TextCase{"BlanksAroundNameAndValue", "  sound =\toff \r\n", "off", "sound=off\n"},
                    TextCase{"UnknownLinesStayInTheirPlace", "# mine\nvolume=7\nsound=on\ntheme=night\n", "on",
                             "# mine\nvolume=7\nsound=off\ntheme=night\n"},
                    TextCase{"TheLastLineOfANameCountsAndOneIsKept", "sound=off\nx=1\nsound=on\n", "on",
                             "sound=off\nx=1\n"},
                    TextCase{"DamagedLinesAreIgnoredAndKept", "sound\n=on\n\xff\xfe garbage\nsound=loud\n", "loud",
                             "sound\n=on\n\xff\xfe garbage\nsound=off\n"},
                    TextCase{"ACommentedLineIsNoValue", "#sound=off\n", "-", "#sound=off\nsound=off\n"},
                    TextCase{"ALastLineWithoutItsEnd", "theme=night", "-", "theme=night\nsound=off\n"}),
    [](const auto& generated) { return std::string(generated.param.name); });

// The real calls, with reads or renames failing.
class FailingFiles : public PosixFileSystem {
 public:
  // With both flags off this behaves as the real file system, so the fixture can use it in every
  // test.
  bool failRead = false;
  bool failRename = false;
  ssize_t Read(int fd, void* buffer, std::size_t size) override {
    if (!failRead) return PosixFileSystem::Read(fd, buffer, size);
    errno = EIO;
    return -1;
  }
  // The new text reaches its final name by a rename, so failing here stops a write at its last
  // step, with the temporary file already made.
  int RenameAt(int fromFolder, const char* from, int toFolder, const char* to) override {
    if (!failRename) return PosixFileSystem::RenameAt(fromFolder, from, toFolder, to);
    errno = EROFS;
    return -1;
  }
};

// The order of the members matters: path is made from folder, and file from path.
class SettingsFileTest : public testing::Test {
 protected:
  TempFolder folder;
  std::filesystem::path path = folder / "settings";
  FileInFolder file = FileAt(path);
  FailingFiles files;
};

TEST_F(SettingsFileTest, AMissingFileIsNoSettingsAndNoError) {
  const SettingsRead read = ReadSettingsFile(file, files);
  EXPECT_FALSE(read.error);
  EXPECT_EQ(read.settings.Text(), "");
}

TEST_F(SettingsFileTest, WritesAndReadsBackKeepingWhatItDoesNotKnow) {
  WriteText(path, "theme=night\n");
  SettingsRead read = ReadSettingsFile(file, files);
  ASSERT_FALSE(read.error);
  // The file has no sound line yet, so the new one goes after the line the program does not know.
  read.settings.Set("sound", "off");
  ASSERT_FALSE(WriteSettingsFile(file, read.settings, files));
  EXPECT_EQ(Text(path), "theme=night\nsound=off\n");
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"settings"}) << "no temporary file is left";
}

TEST_F(SettingsFileTest, AFileThatCannotBeReadSaysWhyAndGivesNothing) {
  WriteText(path, "sound=off\n");
  files.failRead = true;
  const SettingsRead read = ReadSettingsFile(file, files);
  EXPECT_EQ(read.error, std::errc::io_error);
  // The file does hold a sound line, so an empty value shows that nothing from a failed read is
  // passed on.
  EXPECT_EQ(read.settings.Value("sound"), std::nullopt);
}

TEST_F(SettingsFileTest, ATooLargeFileOrAFolderIsNotTakenForSettings) {
  // One byte over the limit. The text would otherwise be a harmless comment line, so only its size
  // can be the reason for the error.
  WriteText(path, std::string(MaxSettingsSize + 1, '#'));
  EXPECT_EQ(ReadSettingsFile(file, files).error, std::errc::file_too_large);
  const std::filesystem::path other = folder / "folder";
  std::filesystem::create_directory(other);
  EXPECT_TRUE(ReadSettingsFile(FileAt(other), files).error);
}

TEST_F(SettingsFileTest, AFailedWriteKeepsTheEarlierSettingsAndLeavesNothingBehind) {
  WriteText(path, "sound=on\n");
  SettingsText settings;
  settings.Set("sound", "off");
  files.failRename = true;
  // This is the EROFS of the failed rename, handed on to the caller. The old file is untouched and
  // the temporary one removed, as the next two checks show.
  EXPECT_EQ(WriteSettingsFile(file, settings, files), std::errc::read_only_file_system);
  EXPECT_EQ(Text(path), "sound=on\n");
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"settings"});
  EXPECT_TRUE(WriteSettingsFile(FileAt(folder / "missing" / "settings"), settings, files))
      << "a folder that is not there";
}

// Where the settings live, by the saved game's rules, in the configuration folders.
TEST(SettingsPath, IsBesideAProgramInItsOwnFolderElseInTheConfigurationFolder) {
  TempFolder folder;
  std::filesystem::create_directories(folder / "mine");
  std::filesystem::permissions(folder / "mine", std::filesystem::perms::owner_all);
  std::filesystem::create_directories(folder / "usr" / "bin");
  // Filled in by hand, so the environment of the person running the tests plays no part.
  RunningProgram program;
  program.user = geteuid();
  program.home = (folder / "home").string();
  program.xdgDataHome = (folder / "data").string();

  program.executable = folder / "mine" / "dropwheel";
  EXPECT_EQ(SettingsFilePath(program).Path(), folder / "mine" / "settings");

  program.executable = folder / "usr" / "bin" / "dropwheel";
  program.xdgConfigHome = (folder / "config").string();
  EXPECT_EQ(SettingsFilePath(program).Path(), folder / "config" / "dropwheel" / "settings");

  std::filesystem::create_directory(folder / "shared");
  // A separate chmod is needed, since the umask would cut the mode of a newly made folder.
  ASSERT_EQ(chmod((folder / "shared").c_str(), 0777), 0);
  program.xdgConfigHome = (folder / "shared").string();  // others may change it: not to be trusted
  EXPECT_EQ(SettingsFilePath(program).Path(), folder / "home" / ".config" / "dropwheel" / "settings");
  // The refused folder is not only passed over: nothing may be created in it either.
  EXPECT_FALSE(std::filesystem::exists(folder / "shared" / "dropwheel"));

  program.xdgConfigHome = "config";  // relative: not to be trusted
  EXPECT_EQ(SettingsFilePath(program).Path(), folder / "home" / ".config" / "dropwheel" / "settings");
  // The test made neither home nor .config, so looking up the path has created the folders on the
  // way.
  EXPECT_TRUE(std::filesystem::is_directory(folder / "home" / ".config" / "dropwheel"));
  // The saved game follows the data folder, whatever the configuration folder is set to.
  EXPECT_EQ(SaveFilePath(program).Path(), folder / "data" / "dropwheel" / "Dropwheel.dat")
      << "the saved game stays apart";
}

}  // namespace

/*
 * Checks reading a small file and opening one for writing, both by name within an open folder.
 * Each test first uses ordinary files, then walks a table of things that must be refused,
 * comparing the exact error. Opening a named pipe with no partner normally blocks, so a lost guard
 * there would show as a hanging test.
 */
#include "files/regular_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "files/file_error.h"
#include "tests/files/file_at.h"
#include "tests/persist/temp_folder.h"

namespace {

TEST(ReadSmallFile, GivesTheFirstBytesUpToTheLimitOrWhyNone) {
  const TempFolder folder;
  WriteText(folder / "scores", "12345");
  // Of the five bytes, a limit of 3 gives three and a limit of 9 gives all five: the limit is a
  // ceiling, not a required size.
  EXPECT_EQ(ReadSmallFile(FileAt(folder / "scores"), 3, SystemFiles()).bytes, (std::vector<uint8_t>{'1', '2', '3'}));
  EXPECT_EQ(ReadSmallFile(FileAt(folder / "scores"), 9, SystemFiles()).bytes.size(), 5u);

  std::filesystem::create_directory(folder / "folder");
  std::filesystem::create_symlink(folder / "scores", folder / "link");
  ASSERT_EQ(mkfifo((folder / "pipe").c_str(), 0600), 0);
  const struct {
    const char* name;
    std::error_code error;
  } refused[] = {
      {"missing", std::make_error_code(std::errc::no_such_file_or_directory)},
      {"folder", FileError::NotRegularFile},
      {"link", FileError::NotRegularFile},
      {"pipe", FileError::NotRegularFile},  // and never waited for
  };
  for (const auto& file : refused) {
    const SmallFileRead read = ReadSmallFile(FileAt(folder / file.name), 9, SystemFiles());
    EXPECT_EQ(read.error, file.error) << file.name;
    EXPECT_TRUE(read.bytes.empty()) << file.name;
  }
}

TEST(CreateRegularFile, MakesOrEmptiesAFileButNeverThroughALinkOrIntoAnythingElse) {
  const TempFolder folder;
  std::error_code error;
  int fd = CreateRegularFile(FileAt(folder / "new"), O_WRONLY | O_CREAT | O_EXCL, SystemFiles(), error);
  ASSERT_GE(fd, 0) << error.message();
  close(fd);
  EXPECT_TRUE(std::filesystem::is_regular_file(folder / "new"));
  // The file made above now stands in the way, and O_EXCL turns that into a failure.
  EXPECT_LT(CreateRegularFile(FileAt(folder / "new"), O_WRONLY | O_CREAT | O_EXCL, SystemFiles(), error), 0);
  EXPECT_EQ(error, std::errc::file_exists) << "a file that must be new";

  WriteText(folder / "kept", "game");
  // Without O_EXCL an existing file is accepted, and O_TRUNC empties it at the open, before any
  // write.
  fd = CreateRegularFile(FileAt(folder / "kept"), O_WRONLY | O_CREAT | O_TRUNC, SystemFiles(), error);
  ASSERT_GE(fd, 0) << error.message();
  close(fd);
  EXPECT_EQ(ReadText(folder / "kept"), "");

  WriteText(folder / "target", "game");
  std::filesystem::create_symlink(folder / "target", folder / "link");
  std::filesystem::create_directory(folder / "folder");
  ASSERT_EQ(mkfifo((folder / "pipe").c_str(), 0600), 0);
  const struct {
    const char* name;
    std::error_code error;
  } refused[] = {
      {"link", FileError::SymbolicLink},
      {"folder", std::make_error_code(std::errc::is_a_directory)},
      {"pipe", std::make_error_code(std::errc::no_such_device_or_address)},  // no reader: not waited for
  };
  // One error object serves all rounds, and the expected values differ, so a refusal that failed
  // to set it would be caught.
  for (const auto& file : refused) {
    EXPECT_LT(CreateRegularFile(FileAt(folder / file.name), O_WRONLY | O_CREAT | O_TRUNC, SystemFiles(), error), 0);
    EXPECT_EQ(error, file.error) << file.name;
  }
  // Opening through the link with O_TRUNC would have emptied the target even if the call then
  // reported failure.
  EXPECT_EQ(ReadText(folder / "target"), "game") << "the link was followed";
}

}  // namespace

#include "files/replace_file.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <string>
#include <vector>

#include "tests/files/file_at.h"
#include "tests/persist/temp_folder.h"

namespace {

// Files whose first write never returns: the writer is caught part-way, as a program killed while
// it saves. It tells the test through a pipe that it has started writing.
class StallingFiles : public PosixFileSystem {
 public:
  explicit StallingFiles(int readyFd) : m_readyFd(readyFd) {}
  ssize_t Write(int, const void*, std::size_t) override {
    [[maybe_unused]] const ssize_t told = ::write(m_readyFd, "w", 1);
    // pause returns after a handled signal, hence the loop; the test ends the process with
    // SIGKILL.
    for (;;) pause();
  }

 private:
  int m_readyFd;
};

// Once its folder is open, the file is replaced there, and leftovers are cleared there, whatever
// the folder's path leads to by then: a folder put in its place, with a link where the file was,
// gets nothing.
TEST(ReplaceFileInFolder, WritesInTheFolderItHoldsOpenWhateverItsPathLeadsToLater) {
  TempFolder folder;
  const std::filesystem::path game = folder.Subfolder("game");
  WriteBytes(game / ".Dropwheel.dat.abcdef", std::vector<uint8_t>{7});
  const FileInFolder target = FileAt(game / "Dropwheel.dat");
  std::filesystem::rename(game, folder / "moved");
  folder.Subfolder("game");
  WriteBytes(folder / "elsewhere", std::vector<uint8_t>{9});
  std::filesystem::create_symlink(folder / "elsewhere", game / "Dropwheel.dat");
  WriteBytes(game / ".Dropwheel.dat.abcdef", std::vector<uint8_t>{7});

  const std::array<uint8_t, 3> bytes{1, 2, 3};
  ASSERT_FALSE(ReplaceFile(target, bytes, SystemFiles()));
  EXPECT_EQ(RemoveLeftoverReplacements(target, SystemFiles()), 1u);

  EXPECT_EQ(ReadBytes(folder / "moved/Dropwheel.dat"), (std::vector<uint8_t>{1, 2, 3}));
  EXPECT_EQ(ReadBytes(folder / "elsewhere"), std::vector<uint8_t>{9});
  EXPECT_TRUE(std::filesystem::exists(game / ".Dropwheel.dat.abcdef"));
}

class LeftoverReplacements : public testing::Test {
 protected:
  // A child process caught writing the target; returns its id once it writes.
  pid_t StartStalledWriter() {
    int ready[2];
    EXPECT_EQ(pipe(ready), 0);
    const pid_t writer = fork();
    if (writer == 0) {
      StallingFiles files(ready[1]);
      const std::array<uint8_t, 3> bytes{1, 2, 3};
      ReplaceFile(m_target, bytes, files);
      // Leaves without running destructors, so the child can neither tear down the fixture's
      // folder nor go on as a second test runner.
      _exit(0);
    }
    // With the parent's copy of the write end closed, the read below returns 0 instead of blocking
    // if the child dies early.
    close(ready[1]);
    char byte = 0;
    EXPECT_EQ(read(ready[0], &byte, 1), 1);
    close(ready[0]);
    return writer;
  }

  static void Kill(pid_t writer) {
    kill(writer, SIGKILL);
    // Waits until the process is gone, so that its open files and their locks are released before
    // the test goes on.
    waitpid(writer, nullptr, 0);
  }

  TempFolder m_folder;
  const std::filesystem::path m_target = m_folder / "Dropwheel.dat";
};

TEST_F(LeftoverReplacements, OnesLeftByAKilledWriterGoAndEverythingElseStays) {
  WriteBytes(m_target, std::vector<uint8_t>{9});
  Kill(StartStalledWriter());
  ASSERT_EQ(m_folder.Names().size(), 2u) << "the killed writer left its temporary file";
  for (const char* name : {".Dropwheel.dat.tmp", ".Dropwheel.dat.lock", ".Dropwheel.dat.abc-12", ".Other.dat.abcdef",
                           "Dropwheel.dat.abcdef"}) {
    WriteBytes(m_folder / name, std::vector<uint8_t>{7});
  }

  EXPECT_EQ(RemoveLeftoverReplacements(FileAt(m_target), SystemFiles()), 1u);

  EXPECT_EQ(m_folder.Names(),
            (std::vector<std::string>{".Dropwheel.dat.abc-12", ".Dropwheel.dat.lock", ".Dropwheel.dat.tmp",
                                      ".Other.dat.abcdef", "Dropwheel.dat", "Dropwheel.dat.abcdef"}));
  EXPECT_EQ(ReadBytes(m_target), std::vector<uint8_t>{9});
}

TEST_F(LeftoverReplacements, OneStillBeingWrittenStays) {
  const pid_t writer = StartStalledWriter();

  EXPECT_EQ(RemoveLeftoverReplacements(FileAt(m_target), SystemFiles()), 0u);
  EXPECT_EQ(m_folder.Names().size(), 1u);

  Kill(writer);
  EXPECT_EQ(RemoveLeftoverReplacements(FileAt(m_target), SystemFiles()), 1u);
  EXPECT_TRUE(m_folder.Names().empty());
}

}  // namespace

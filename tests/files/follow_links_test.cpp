/*
 * Checks that FollowLinks turns different spellings of a path into one name, using real folders
 * and links in a temporary folder. It also covers a link standing in place of the file, and paths
 * that cannot be resolved, which come back as given.
 */
#include "files/follow_links.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/persist/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// A player's data folder reached through a link (a home that is a link) and the file it holds.
class FollowLinksTest : public testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(m_folder / "real/data/dropwheel");
    fs::create_directory_symlink(m_folder / "real", m_folder / "home");
  }

  TempFolder m_folder;
};

TEST_F(FollowLinksTest, EverySpellingOfOneFileGivesOneName) {
  // The temporary folder may itself lie behind a link, so its canonical name is the base. The file
  // is never created, and canonical would throw for the whole path.
  const fs::path file = fs::canonical(m_folder.Path()) / "real/data/dropwheel/Dropwheel.dat";
  const fs::path root = m_folder.Path();
  fs::create_symlink("../real/data", m_folder / "real/alias");
  // Here deep/.. means real/data; striking it out as text would leave a dropwheel folder directly
  // under the root.
  fs::create_directory_symlink(m_folder / "real/data/dropwheel", m_folder / "deep");
  for (const fs::path& spelling :
       {root / "real/data/dropwheel/Dropwheel.dat", root / "home/data/dropwheel/Dropwheel.dat",
        fs::path(root.string() + "//home//data/./dropwheel/Dropwheel.dat"), root / "home/alias/dropwheel/Dropwheel.dat",
        // ".." after a link leads out of the link's target, as in the kernel.
        root / "deep/../dropwheel/Dropwheel.dat"}) {
    EXPECT_EQ(FollowLinks(spelling), file) << spelling;
  }
}

TEST_F(FollowLinksTest, ALinkInThePlaceOfTheFileLeadsToItsTargetThatNeedNotExist) {
  fs::create_directory(m_folder / "real/kept");
  // The target counts from the link's own folder: three steps up from real/data/dropwheel is the
  // root, then home leads to real.
  fs::create_symlink("../../../home/kept/game.dat", m_folder / "real/data/dropwheel/Dropwheel.dat");

  EXPECT_EQ(FollowLinks(m_folder / "home/data/dropwheel/Dropwheel.dat"),
            fs::canonical(m_folder.Path()) / "real/kept/game.dat");
}

TEST_F(FollowLinksTest, ALoopOfLinksAndAMissingFolderStayAsWritten) {
  fs::create_symlink(m_folder / "b", m_folder / "a");
  fs::create_symlink(m_folder / "a", m_folder / "b");
  EXPECT_EQ(FollowLinks(m_folder / "a"), m_folder / "a");
  EXPECT_EQ(FollowLinks(m_folder / "missing//folder/file"), m_folder / "missing/folder/file");
  EXPECT_EQ(FollowLinks("Dropwheel.dat"), "Dropwheel.dat");
}

}  // namespace

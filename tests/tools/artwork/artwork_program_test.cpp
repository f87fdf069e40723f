/*
 * Runs the artwork program through the shell and compares the files it leaves in a temporary
 * folder with the committed artwork and with the catalogue in artwork.h. Run keeps the program's
 * error text in m_errors until the next Run, so a test reads it right after the call it belongs
 * to. Sets of file names are compared apart from the bytes, so a missing file and a changed one
 * fail differently.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "tests/support/temp_folder.h"
#include "tools/artwork/artwork.h"

namespace fs = std::filesystem;

namespace {

std::vector<char> ReadFile(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Every file below the artwork's two folders, by its path relative to root.
std::set<std::string> ArtworkFilesUnder(const fs::path& root) {
  std::set<std::string> files;
  for (const char* folder : {"bitmaps", "icons", "web"}) {
    // The directory iterator throws on a folder that does not exist; skipping it lets a test ask
    // about a root where nothing was drawn.
    if (!fs::exists(root / folder)) continue;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root / folder)) {
      if (entry.is_regular_file()) files.insert(fs::relative(entry.path(), root).string());
    }
  }
  return files;
}

class ArtworkProgram : public testing::Test {
 protected:
  // Runs the program with the arguments (already quoted for the shell); returns its exit status
  // and keeps what it wrote to its error stream.
  int Run(const std::string& arguments) {
    const fs::path errors = m_folder / "stderr.txt";
    const std::string command =
        std::string("'") + DROPWHEEL_ARTWORK_PROGRAM + "' " + arguments + " >/dev/null 2>'" + errors.string() + "'";
    const int status = std::system(command.c_str());
    const std::vector<char> text = ReadFile(errors);
    m_errors.assign(text.begin(), text.end());
    fs::remove(errors);
    // system() returns a wait status, not the exit code. The -1 matches no exit status a test
    // expects.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  std::string Quoted(const fs::path& path) const { return "'" + path.string() + "'"; }

  TempFolder m_temp;
  // Members are initialised in the order declared, so m_temp must stay above this one.
  fs::path m_folder = m_temp.Path();
  std::string m_errors;
};

TEST_F(ArtworkProgram, RedrawsTheCommittedArtworkByteForByte) {
  const fs::path output = m_folder / "res";
  ASSERT_EQ(Run(Quoted(output)), 0) << m_errors;

  const std::set<std::string> committed = ArtworkFilesUnder(DROPWHEEL_RES_DIR);
  // With an empty set the loop below would check nothing and pass.
  ASSERT_FALSE(committed.empty());
  EXPECT_EQ(ArtworkFilesUnder(output), committed);
  for (const std::string& file : committed) {
    // Comparing inside EXPECT_TRUE keeps whole pictures out of the failure message. An undrawn
    // file reads as empty.
    EXPECT_TRUE(ReadFile(output / file) == ReadFile(fs::path(DROPWHEEL_RES_DIR) / file))
        << file << " differs from what the program draws; redraw with: dropwheel-artwork res";
  }
}

TEST_F(ArtworkProgram, ReplacesEarlierFilesAndLeavesNoTemporaryOnesBehind) {
  fs::create_directories(m_folder / "bitmaps");
  // The unnamed stream closes at the end of this statement, so the old bytes are in the file
  // before the program starts.
  std::ofstream(m_folder / "bitmaps" / "133-bar.bmp") << "an older, longer picture than the one drawn now";

  ASSERT_EQ(Run(Quoted(m_folder)), 0) << m_errors;

  EXPECT_TRUE(ReadFile(m_folder / "bitmaps" / "133-bar.bmp") ==
              ReadFile(fs::path(DROPWHEEL_RES_DIR) / "bitmaps" / "133-bar.bmp"));
  // Exactly the pictures drawn: no temporary sibling of any of them.
  std::set<std::string> drawn;
  for (const ArtworkFile& file : ArtworkCatalogue()) drawn.insert(file.path);
  EXPECT_EQ(ArtworkFilesUnder(m_folder), drawn);
}

TEST_F(ArtworkProgram, WantsExactlyOneFolder) {
  // No argument, one empty argument and two folders: the quoted '' reaches the program as a word
  // of no length.
  for (const std::string& arguments : {std::string(""), std::string("''"), Quoted(m_folder) + " " + Quoted(m_folder)}) {
    EXPECT_EQ(Run(arguments), 2) << "arguments: " << arguments;
    EXPECT_NE(m_errors.find("usage: dropwheel-artwork FOLDER"), std::string::npos) << m_errors;
  }
  EXPECT_TRUE(ArtworkFilesUnder(m_folder).empty());
}

TEST_F(ArtworkProgram, ReportsAFolderItCannotCreate) {
  // A regular file cannot hold a folder, so creating res below it fails whatever the user's
  // permissions.
  std::ofstream(m_folder / "plain-file") << "not a folder";

  EXPECT_EQ(Run(Quoted(m_folder / "plain-file" / "res")), 1);

  EXPECT_NE(m_errors.find("cannot create folder"), std::string::npos) << m_errors;
  EXPECT_NE(m_errors.find("plain-file"), std::string::npos) << m_errors;
}

}  // namespace

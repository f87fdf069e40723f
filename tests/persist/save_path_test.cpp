#include "persist/save_path.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <optional>
#include <string>

#include "tests/persist/temp_folder.h"

namespace {

// The real file system, except that the program's folder may be declared read-only (the tests
// may run as root, for whom every folder is writable).
class Files : public PosixFileSystem {
 public:
  bool programFolderWritable = true;
  std::filesystem::path programFolder;

  int CanWriteIn(const char* folder) override {
    if (folder == programFolder && !programFolderWritable) return -1;
    return PosixFileSystem::CanWriteIn(folder);
  }
};

// Paths in a case are relative to a fresh temporary folder, "-" stands for an unset variable.
struct PathCase {
  const char* name;
  const char* executable;  // "" when unknown
  bool programFolderWritable;
  const char* xdgDataHome;
  const char* home;
  const char* expected;  // "" for no place at all
};

void PrintTo(const PathCase& place, std::ostream* out) { *out << place.name; }

class SavePath : public testing::TestWithParam<PathCase> {
 protected:
  TempFolder folder;

  // Absolute names start from the temporary folder; relative ones stay relative.
  std::optional<std::string> Place(const char* value) const {
    if (std::string(value) == "-") return std::nullopt;
    if (value[0] != '/') return value;
    return folder.Path().string() + value;
  }
};

TEST_P(SavePath, IsBesideTheProgramWhenItsFolderIsWritableElseInTheUsersDataFolder) {
  const PathCase& place = GetParam();
  std::filesystem::create_directories(folder / "opt/dropwheel");
  RunningProgram program;
  program.executable = *Place(place.executable);
  program.xdgDataHome = Place(place.xdgDataHome);
  program.home = Place(place.home);
  Files files;
  files.programFolder = program.executable.parent_path();
  files.programFolderWritable = place.programFolderWritable;

  const std::filesystem::path path = SaveFilePath(program, files);

  EXPECT_EQ(path, std::string(place.expected).empty() ? "" : *Place(place.expected));
  if (!path.empty()) {
    struct stat info {};
    ASSERT_EQ(stat(path.parent_path().c_str(), &info), 0) << "the folder was not created";
    EXPECT_TRUE(S_ISDIR(info.st_mode));
  }
}

INSTANTIATE_TEST_SUITE_P(Places, SavePath,
                         testing::Values(PathCase{"BesideAWritableProgram", "/opt/dropwheel/dropwheel", true, "/data",
                                                  "/home", "/opt/dropwheel/Dropwheel.dat"},
                                         PathCase{"InTheDataHomeOfAnInstalledProgram", "/opt/dropwheel/dropwheel",
                                                  false, "/data", "/home", "/data/dropwheel/Dropwheel.dat"},
                                         PathCase{"InTheDefaultDataHome", "/opt/dropwheel/dropwheel", false, "-",
                                                  "/home", "/home/.local/share/dropwheel/Dropwheel.dat"},
                                         PathCase{"IgnoringARelativeDataHome", "/opt/dropwheel/dropwheel", false,
                                                  "data", "/home", "/home/.local/share/dropwheel/Dropwheel.dat"},
                                         PathCase{"IgnoringAnEmptyDataHome", "/opt/dropwheel/dropwheel", false, "",
                                                  "/home", "/home/.local/share/dropwheel/Dropwheel.dat"},
                                         PathCase{"InTheDataHomeWhenTheProgramIsUnknown", "", true, "/data", "/home",
                                                  "/data/dropwheel/Dropwheel.dat"},
                                         PathCase{"NowhereWithoutAFolderOrAHome", "/opt/dropwheel/dropwheel", false,
                                                  "-", "-", ""},
                                         PathCase{"NowhereWithARelativeHome", "", true, "-", "home", ""}),
                         [](const auto& generated) { return std::string(generated.param.name); });

TEST(SavePathFolder, IsCreatedPrivateToTheUser) {
  TempFolder folder;
  RunningProgram program;
  program.xdgDataHome = (folder / "data").string();
  Files files;

  const std::filesystem::path path = SaveFilePath(program, files);

  ASSERT_EQ(path, folder / "data/dropwheel/Dropwheel.dat");
  struct stat info {};
  ASSERT_EQ(stat(path.parent_path().c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0700u);
}

}  // namespace

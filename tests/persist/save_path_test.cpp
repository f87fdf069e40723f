/*
 * Checks where the saved game is placed by building small folder trees under a temporary folder,
 * describing a program in a RunningProgram and asking SaveFilePath for the answer. The table of
 * PathCase entries covers the choice between the program's own folder, the data home and the
 * default under the home. The single tests look at the mode of a created folder, at links, and at
 * the list of folders passed over with their reasons. SaveFilePath makes folders as it goes, so
 * the tests look at the disk as well as at the path. Cases with another user's folder need root.
 */
#include "persist/save_path.h"

#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "files/file_error.h"
#include "tests/persist/other_user.h"
#include "tests/persist/temp_folder.h"

namespace {

// A folder the case prepares under the scratch folder: its mode (0: a plain file instead), and whether
// it is another user's.
struct Folder {
  const char* path;
  mode_t mode;
  bool othersOwn;
};

// Paths in a case are relative to a fresh temporary folder, "-" stands for an unset variable.
struct PathCase {
  const char* name;
  const char* executable;  // "" when unknown
  Folder programFolder;
  const char* xdgDataHome;
  const char* home;
  const char* expected;  // "" for no place at all
  Folder extra{"", 0, false};
};

// Shows a failing case by its name instead of the raw bytes of the struct.
void PrintTo(const PathCase& place, std::ostream* out) { *out << place.name; }

class SavePath : public testing::TestWithParam<PathCase> {
 protected:
  TempFolder folder;

  // Absolute names start from the temporary folder; relative ones stay relative.
  std::optional<std::string> Place(const char* value) const {
    if (std::string(value) == "-") return std::nullopt;
    // An empty value comes through here as a string that is set but empty, which is not the same
    // as the unset "-". So "/data" becomes a path inside the temporary folder, while "data" and ""
    // stay as written.
    if (value[0] != '/') return value;
    return folder.Path().string() + value;
  }

  // Returns nothing because GoogleTest's ASSERT macros can only leave a function that returns
  // void.
  void Make(const Folder& made) const {
    if (std::string(made.path).empty()) return;
    const std::filesystem::path path = *Place(made.path);
    if (made.mode == 0) {  // a plain file where a folder would be
      WriteBytes(path, {});
      return;
    }
    std::filesystem::create_directories(path);
    // The mode given at creation is cut down by the umask, so it is set outright here. Only the
    // last folder gets it: for /home/.local/share with 01777, the folders above keep their default
    // modes.
    ASSERT_EQ(chmod(path.c_str(), made.mode), 0);
    if (made.othersOwn) {
      // Another user's folder needs root to make; as anyone else, the test's own folder plays the
      // player's and this case cannot be set up.
      ASSERT_EQ(geteuid(), 0u) << "a folder of another user's can only be made by root";
      ASSERT_EQ(chown(path.c_str(), OtherUserId, OtherGroupId), 0);
    }
  }
};

TEST_P(SavePath, IsBesideTheProgramOnlyInAPrivateFolderOfThePlayersElseInTheDataFolder) {
  const PathCase& place = GetParam();
  Make(place.programFolder);
  // Made after the program's folder and before SaveFilePath runs, since that call judges what it
  // finds on disk.
  Make(place.extra);
  RunningProgram program;
  // The executable always goes through as a string, so a case writes "" for an unknown program and
  // must not use "-", which would give an empty optional here.
  program.executable = *Place(place.executable);
  program.xdgDataHome = Place(place.xdgDataHome);
  program.home = Place(place.home);
  // The folders above were made by this same user, so they count as the player's own unless Make
  // gave them away.
  program.user = geteuid();

  const std::filesystem::path path = SaveFilePath(program).Path();

  EXPECT_EQ(path, std::string(place.expected).empty() ? "" : *Place(place.expected));
  // Where there is a place, its folder must exist already, as the caller is to write the file
  // without making folders first.
  if (!path.empty()) {
    struct stat info {};
    ASSERT_EQ(stat(path.parent_path().c_str(), &info), 0) << "the folder was not created";
    EXPECT_TRUE(S_ISDIR(info.st_mode));
  }
}

constexpr Folder Portable{"/games/dropwheel", 0700, false};
// The mode alone would do, as a program in /games/dropwheel with the same 0755 keeps its game
// beside it. It is the location that sends this one to the data home, and it is recognised even
// though the path begins with the temporary folder.
constexpr Folder Installed{"/usr/bin", 0755, false};

// The first groups vary the program's folder: one that the group or others may write to, or that
// another user owns, is passed over, and the sticky bit of 01777 does not redeem it. The later
// ones vary the data home, where a relative, empty, shared or foreign folder gives way to
// .local/share under the home. When that is refused too, or there is no absolute home, the
// expected path is empty. In the /file/x case a plain file stands where a folder is needed, so
// none can be made.
INSTANTIATE_TEST_SUITE_P(
    Places, SavePath,
    testing::Values(PathCase{"BesideAProgramInAPrivateFolder", "/games/dropwheel/dropwheel", Portable, "/data", "/home",
                             "/games/dropwheel/Dropwheel.dat"},
                    PathCase{"BesideAProgramInAFolderOthersMayOnlyRead",
                             "/games/dropwheel/dropwheel",
                             {"/games/dropwheel", 0755, false},
                             "/data",
                             "/home",
                             "/games/dropwheel/Dropwheel.dat"},
                    PathCase{"InTheDataHomeForAnInstalledProgram", "/usr/bin/dropwheel", Installed, "/data", "/home",
                             "/data/dropwheel/Dropwheel.dat"},
                    // Where Debian puts a game's programs; installed even in a private folder.
                    PathCase{"InTheDataHomeForAProgramInGames",
                             "/usr/games/dropwheel",
                             {"/usr/games", 0700, false},
                             "/data",
                             "/home",
                             "/data/dropwheel/Dropwheel.dat"},
                    PathCase{"InTheDataHomeForAProgramInAUsersBin",
                             "/home/.local/bin/dropwheel",
                             {"/home/.local/bin", 0700, false},
                             "-",
                             "/home",
                             "/home/.local/share/dropwheel/Dropwheel.dat"},
                    PathCase{"NotInASharedStickyFolder",
                             "/shared/dropwheel",
                             {"/shared", 01777, false},
                             "/data",
                             "/home",
                             "/data/dropwheel/Dropwheel.dat"},
                    PathCase{"NotInAFolderTheGroupMayWrite",
                             "/shared/dropwheel",
                             {"/shared", 0770, false},
                             "/data",
                             "/home",
                             "/data/dropwheel/Dropwheel.dat"},
                    PathCase{"NotInAnotherUsersFolder",
                             "/theirs/dropwheel",
                             {"/theirs", 0755, true},
                             "/data",
                             "/home",
                             "/data/dropwheel/Dropwheel.dat"},
                    PathCase{"InTheDefaultDataHome", "/usr/bin/dropwheel", Installed, "-", "/home",
                             "/home/.local/share/dropwheel/Dropwheel.dat"},
                    PathCase{"IgnoringARelativeDataHome", "/usr/bin/dropwheel", Installed, "data", "/home",
                             "/home/.local/share/dropwheel/Dropwheel.dat"},
                    PathCase{"IgnoringAnEmptyDataHome", "/usr/bin/dropwheel", Installed, "", "/home",
                             "/home/.local/share/dropwheel/Dropwheel.dat"},
                    PathCase{"IgnoringADataHomeWhoseFolderIsAnotherUsers", "/usr/bin/dropwheel", Installed, "/data",
                             "/home", "/home/.local/share/dropwheel/Dropwheel.dat",
                             Folder{"/data/dropwheel", 0755, true}},
                    // Another user who may change the base folder could swap our folder in it for theirs.
                    PathCase{"IgnoringADataHomeOthersMayWriteTo", "/usr/bin/dropwheel", Installed, "/data", "/home",
                             "/home/.local/share/dropwheel/Dropwheel.dat", Folder{"/data", 0777, false}},
                    PathCase{"IgnoringASharedStickyDataHome", "/usr/bin/dropwheel", Installed, "/data", "/home",
                             "/home/.local/share/dropwheel/Dropwheel.dat", Folder{"/data", 01777, false}},
                    PathCase{"IgnoringADataHomeTheGroupMayWrite", "/usr/bin/dropwheel", Installed, "/data", "/home",
                             "/home/.local/share/dropwheel/Dropwheel.dat", Folder{"/data", 0770, false}},
                    PathCase{"IgnoringAnotherUsersDataHome", "/usr/bin/dropwheel", Installed, "/data", "/home",
                             "/home/.local/share/dropwheel/Dropwheel.dat", Folder{"/data", 0755, true}},
                    PathCase{"NowhereWhenTheDefaultDataHomeIsShared", "/usr/bin/dropwheel", Installed, "-", "/home", "",
                             Folder{"/home/.local/share", 01777, false}},
                    PathCase{"IgnoringADataHomeWhereNoFolderCanBeMade", "/usr/bin/dropwheel", Installed, "/file/x",
                             "/home", "/home/.local/share/dropwheel/Dropwheel.dat", Folder{"/file", 0, false}},
                    PathCase{"InTheDataHomeWhenTheProgramIsUnknown", "", Installed, "/data", "/home",
                             "/data/dropwheel/Dropwheel.dat"},
                    PathCase{"NowhereWithoutAFolderOrAHome", "/usr/bin/dropwheel", Installed, "-", "-", ""},
                    PathCase{"NowhereWithARelativeHome", "", Installed, "-", "home", ""}),
    [](const auto& generated) { return std::string(generated.param.name); });

TEST(SavePathFolder, IsCreatedPrivateToTheUser) {
  TempFolder folder;
  RunningProgram program;
  // Not even the data folder exists yet, so the whole chain has to be created. No home is given,
  // so there is no other place to fall back on.
  program.xdgDataHome = (folder / "data").string();
  program.user = geteuid();

  const std::filesystem::path path = SaveFilePath(program).Path();

  ASSERT_EQ(path, folder / "data/dropwheel/Dropwheel.dat");
  struct stat info {};
  ASSERT_EQ(stat(path.parent_path().c_str(), &info), 0);
  // Only the owner has access, with nothing for the group or others.
  EXPECT_EQ(info.st_mode & 0777, 0700u);
}

TEST(SavePathFolder, IsTheTargetOfALinkInThePlaceOfTheFile) {
  TempFolder folder;
  std::filesystem::create_directories(folder / "data/dropwheel");
  std::filesystem::create_directory(folder / "kept");
  // The target does not exist; the link is followed all the same, and the answer names the place
  // where the file would be created.
  std::filesystem::create_symlink(folder / "kept/game.dat", folder / "data/dropwheel/Dropwheel.dat");
  RunningProgram program;
  program.xdgDataHome = (folder / "data").string();
  program.user = geteuid();

  EXPECT_EQ(SaveFilePath(program).Path(), folder / "kept/game.dat");
}

// A data folder passed over is told of with its reason, so that a saved game does not move to
// another folder without a word.
TEST(SavePathFolder, EachDataFolderPassedOverIsToldWithItsReason) {
  TempFolder folder;
  WriteBytes(folder / "file", {});
  std::filesystem::create_directories(folder / "theirs/dropwheel");
  ASSERT_EQ(geteuid(), 0u) << "a folder of another user's can only be made by root";
  ASSERT_EQ(chown((folder / "theirs/dropwheel").c_str(), OtherUserId, OtherGroupId), 0);
  std::filesystem::create_directory(folder / "shared");
  ASSERT_EQ(chmod((folder / "shared").c_str(), 0777), 0);
  RunningProgram program;
  program.user = geteuid();
  // The fallback for all three cases: each refused data home must lead to .local/share here. The
  // first case creates that folder and the next ones find it in place.
  program.home = folder.Path().string();
  // The folder named as refused depends on where the check stopped. With a plain file in the way
  // it is the dropwheel folder that could not be made; with another user's folder it is that
  // folder; with a shared base it is the base itself, before anything is made in it.
  const struct {
    std::filesystem::path dataHome;
    std::filesystem::path refused;
    std::error_code reason;
  } cases[] = {
      {folder / "file/x", folder / "file/x/dropwheel", std::make_error_code(std::errc::not_a_directory)},
      {folder / "theirs", folder / "theirs/dropwheel", FileError::UntrustedFolder},
      {folder / "shared", folder / "shared", FileError::UntrustedFolder},
  };
  for (const auto& passedOver : cases) {
    program.xdgDataHome = passedOver.dataHome.string();
    // A new list for each case, so the size of 1 shows that one folder was passed over and that
    // the one finally used is not listed.
    std::vector<SkippedFolder> skipped;

    EXPECT_EQ(SaveFilePath(program, SystemFiles(), &skipped).Path(), folder / ".local/share/dropwheel/Dropwheel.dat");
    ASSERT_EQ(skipped.size(), 1u) << passedOver.dataHome;
    EXPECT_EQ(skipped[0].folder, passedOver.refused);
    EXPECT_EQ(skipped[0].reason, passedOver.reason) << skipped[0].reason.message();
  }
  EXPECT_FALSE(std::filesystem::exists(folder / "shared/dropwheel")) << "nothing is made in a shared folder";
}

// The base folder may be a link, as a home's folders often are: the folder it leads to is the one
// the rule looks at, and the one used.
TEST(SavePathFolder, ABaseFolderThatIsALinkIsJudgedAndUsedByTheFolderItLeadsTo) {
  TempFolder folder;
  std::filesystem::create_directory(folder / "real");
  std::filesystem::create_directory(folder / "shared");
  // The sticky bit keeps others from removing files that are not theirs, but a folder that
  // everyone may write to is refused even so.
  ASSERT_EQ(chmod((folder / "shared").c_str(), 01777), 0);
  std::filesystem::create_directory_symlink(folder / "real", folder / "mine");
  std::filesystem::create_directory_symlink(folder / "shared", folder / "aimed");
  RunningProgram program;
  program.user = geteuid();
  program.home = (folder / "home").string();

  program.xdgDataHome = (folder / "mine").string();
  // The answer names the real folder and not the link, so a link changed later does not move the
  // file.
  EXPECT_EQ(SaveFilePath(program).Path(), folder / "real/dropwheel/Dropwheel.dat");
  program.xdgDataHome = (folder / "aimed").string();
  // Judged by the link alone, this folder would pass; it is the 01777 of its target that sends the
  // game to the home.
  EXPECT_EQ(SaveFilePath(program).Path(), folder / "home/.local/share/dropwheel/Dropwheel.dat");
  EXPECT_FALSE(std::filesystem::exists(folder / "shared/dropwheel"));
}

// A link in the saved game's place that leads into a folder others may change is not followed
// there: whoever may change that folder could swap the file for anything.
TEST(SavePathFolder, ALinkInTheFilesPlaceIntoASharedFolderIsNotFollowed) {
  TempFolder folder;
  std::filesystem::create_directories(folder / "data/dropwheel");
  std::filesystem::create_directory(folder / "shared");
  ASSERT_EQ(chmod((folder / "shared").c_str(), 0777), 0);
  std::filesystem::create_symlink(folder / "shared/game.dat", folder / "data/dropwheel/Dropwheel.dat");
  RunningProgram program;
  program.xdgDataHome = (folder / "data").string();
  // The home is usable, yet the expected path is empty: a refused link does not make the search go
  // on to the next data folder.
  program.home = (folder / "home").string();
  program.user = geteuid();
  std::vector<SkippedFolder> skipped;

  EXPECT_EQ(SaveFilePath(program, SystemFiles(), &skipped).Path(), "");
  ASSERT_EQ(skipped.size(), 1u);
  // The entry names the link itself, not the shared folder it leads to, so the player can see
  // which file is in question.
  EXPECT_EQ(skipped[0].folder, folder / "data/dropwheel/Dropwheel.dat");
  EXPECT_EQ(skipped[0].reason, FileError::UntrustedFolder);
}

// HOME unset or relative: the password database knows the player's home.
TEST(SavePathProgram, TakesTheHomeFromThePasswordDatabaseWhenTheEnvironmentHasNone) {
  const char* saved = std::getenv("HOME");
  // Copied before HOME is changed, because the pointer from getenv may not outlive the setenv and
  // unsetenv calls below. The empty optional stands for a HOME that was not set.
  const std::optional<std::string> before = saved != nullptr ? std::optional<std::string>(saved) : std::nullopt;
  const passwd* entry = getpwuid(getuid());
  ASSERT_NE(entry, nullptr);
  // The cast gives the list one element type; a bare nullptr beside string literals would not
  // compile. Null stands for HOME unset, which is tested apart from HOME set to an empty string.
  for (const char* home : {static_cast<const char*>(nullptr), "relative/home", ""}) {
    if (home == nullptr) {
      unsetenv("HOME");
    } else {
      setenv("HOME", home, 1);
    }
    EXPECT_EQ(ThisProgram().home, std::string(entry->pw_dir)) << (home != nullptr ? home : "unset");
  }
  setenv("HOME", "/elsewhere", 1);
  // An absolute HOME is preferred to the password database and is taken as it stands, with no
  // check that the folder exists.
  EXPECT_EQ(ThisProgram().home, "/elsewhere");
  // The environment belongs to the whole process, so HOME is put back, or unset again, for the
  // tests that run after this one.
  if (before) {
    setenv("HOME", before->c_str(), 1);
  } else {
    unsetenv("HOME");
  }
}

}  // namespace

/*
 * Checks which folders count as trusted, whether asked by path, through an open handle or along a
 * chain of links. The table-driven tests build what a row describes in a fresh temporary folder
 * and compare the answer with the row's. The ownership table needs root, because it gives folders
 * away with chown; the other tests judge by whichever effective user runs them.
 */
#include "files/folder_trust.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "files/file_error.h"
#include "tests/persist/other_user.h"
#include "tests/persist/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// One row of the ownership table. The name also becomes part of the test's name, so it must be
// unique and hold only letters, digits and underscores.
struct TrustCase {
  const char* name;
  mode_t mode;        // 0: a link to a private folder of the player's instead of a folder
  uid_t owner;        // the player (the test's user), root or another user
  FolderTrust trust;  // what is asked beyond the common rule
  bool trusted;
};

// GoogleTest finds this by argument-dependent lookup and shows the name on a failure instead of
// the struct's raw bytes.
void PrintTo(const TrustCase& trustCase, std::ostream* out) { *out << trustCase.name; }

class FolderTrustTest : public testing::TestWithParam<TrustCase> {};

constexpr uid_t Root = 0;
// No account with this number is needed, since chown by root takes any number. It must differ from
// Root and OtherUserId, or the rows about foreign owners would prove nothing.
constexpr uid_t Player = 1000;
constexpr FolderTrust Plain{};
constexpr FolderTrust Code{.rootMayOwn = true};
constexpr FolderTrust Sockets{.privateToOwner = true};

TEST_P(FolderTrustTest, OnlyARealFolderThatNobodyElseMayChangeIsTrusted) {
  ASSERT_EQ(geteuid(), 0u) << "folders of other owners can only be made by root";
  const TrustCase& trustCase = GetParam();
  TempFolder folder;
  const fs::path tested = folder / "tested";
  // The target has the mode and owner of the first row, which is trusted, so a refusal here comes
  // from the link alone.
  if (trustCase.mode == 0) {
    fs::create_directory(folder / "target");
    ASSERT_EQ(chmod((folder / "target").c_str(), 0700), 0);
    ASSERT_EQ(chown((folder / "target").c_str(), Player, Player), 0);
    fs::create_directory_symlink(folder / "target", tested);
    // lchown changes the link itself, where chown would follow it to the target. Left as root's,
    // the link could be refused for its owner and hide a missing link check.
    ASSERT_EQ(lchown(tested.c_str(), Player, Player), 0);
  } else {
    fs::create_directory(tested);
    // The umask cuts the mode a folder is created with, so the exact bits, such as the group's
    // write bit in 0775, have to be set afterwards.
    ASSERT_EQ(chmod(tested.c_str(), trustCase.mode), 0);
    ASSERT_EQ(chown(tested.c_str(), trustCase.owner, trustCase.owner), 0);
  }

  EXPECT_EQ(IsTrustedFolder(tested, Player, trustCase.trust), trustCase.trusted);
}

// Rows come in near pairs. Root's 0755 folder is refused under Plain and accepted under Code, yet
// root's 01777 is refused under Code too: rootMayOwn widens who may own, not who may write.
// Likewise 0711 fails under Sockets although Plain accepts the more open 0755.
INSTANTIATE_TEST_SUITE_P(Folders, FolderTrustTest,
                         testing::Values(TrustCase{"ThePlayersPrivateFolder", 0700, Player, Plain, true},
                                         TrustCase{"ThePlayersFolderOthersMayRead", 0755, Player, Plain, true},
                                         TrustCase{"AFolderTheGroupMayWrite", 0775, Player, Plain, false},
                                         TrustCase{"ASharedStickyFolder", 01777, Player, Plain, false},
                                         TrustCase{"ALinkToAPrivateFolder", 0, Player, Plain, false},
                                         TrustCase{"AnotherUsersFolder", 0755, OtherUserId, Plain, false},
                                         TrustCase{"RootsFolderForData", 0755, Root, Plain, false},
                                         TrustCase{"RootsFolderForCode", 0755, Root, Code, true},
                                         TrustCase{"RootsSharedFolderForCode", 01777, Root, Code, false},
                                         TrustCase{"APrivateFolderForSockets", 0700, Player, Sockets, true},
                                         TrustCase{"AFolderOthersMayEnterForSockets", 0711, Player, Sockets, false}),
                         [](const auto& generated) { return std::string(generated.param.name); });

// The same rule for a folder held open: it is the folder opened that is judged.
TEST(FolderTrust, AnOpenFolderIsKeptOnlyWhenTrusted) {
  // The temporary folder itself is the trusted example, so it must belong to the user running the
  // test and be closed to writing by others.
  TempFolder folder;
  fs::create_directory(folder / "shared");
  ASSERT_EQ(chmod((folder / "shared").c_str(), 01777), 0);
  std::error_code error;
  EXPECT_TRUE(
      KeepIfTrusted(FolderHandle::Open(folder.Path(), SystemFiles(), error), geteuid(), SystemFiles(), error).IsOpen());
  EXPECT_FALSE(error);
  EXPECT_FALSE(
      KeepIfTrusted(FolderHandle::Open(folder / "shared", SystemFiles(), error), geteuid(), SystemFiles(), error)
          .IsOpen());
  EXPECT_EQ(error, FileError::UntrustedFolder);
}

// One row of the link table. The error is compared only when expected is empty, so rows that find
// a file leave it unset.
struct LinkCase {
  const char* name;
  const char* link;       // what the link in the file's place says; "" for no link
  const char* expected;   // where the file is found, from the test's folder; "" for nowhere
  std::error_code error;  // why nowhere
};

void PrintTo(const LinkCase& linkCase, std::ostream* out) { *out << linkCase.name; }

class TrustedFileTest : public testing::TestWithParam<LinkCase> {};

// A link in the file's place is followed, link after link and each through the folder it lies
// in, only into folders the player may trust.
TEST_P(TrustedFileTest, FollowsTheLinksInTheFilesPlaceOnlyIntoTrustedFolders) {
  TempFolder folder;
  // These folders get their mode from the umask, which must clear the write bits of group and
  // others, or mine and kept would not be trusted either.
  for (const char* made : {"mine", "kept", "shared"}) fs::create_directory(folder / made);
  ASSERT_EQ(chmod((folder / "shared").c_str(), 0777), 0);
  // A link to first goes on to second and then to game.dat, while loop names itself and never
  // ends. No game.dat is ever created, so a place is found even when no file is there yet.
  fs::create_symlink("second", folder / "kept/first");
  fs::create_symlink("game.dat", folder / "kept/second");
  fs::create_symlink("loop", folder / "kept/loop");
  if (GetParam().link[0] != '\0') {
    const std::string link = GetParam().link;
    // The test folder's path is known only at run time, so it is put in front of "/kept/first"
    // here. Other texts are stored as they are and count from mine: "../kept/game.dat" leads to
    // kept/game.dat.
    fs::create_symlink(link[0] == '/' ? folder.Path().string() + link : link, folder / "mine/Dropwheel.dat");
  }
  std::error_code error;
  const FolderHandle mine = FolderHandle::Open(folder / "mine", SystemFiles(), error);

  const FileInFolder file = TrustedFileIn(mine, "Dropwheel.dat", geteuid(), SystemFiles(), error);

  const std::string expected = GetParam().expected;
  EXPECT_EQ(file.Path(), expected.empty() ? fs::path() : folder / expected);
  if (expected.empty()) {
    EXPECT_EQ(error, GetParam().error) << error.message();
  }
}

INSTANTIATE_TEST_SUITE_P(Links, TrustedFileTest,
                         testing::Values(LinkCase{"NoLink", "", "mine/Dropwheel.dat", {}},
                                         LinkCase{"InTheSameFolder", "game.dat", "mine/game.dat", {}},
                                         LinkCase{"RelativeIntoAnotherFolder", "../kept/game.dat", "kept/game.dat", {}},
                                         LinkCase{"AbsoluteThroughTwoMoreLinks", "/kept/first", "kept/game.dat", {}},
                                         LinkCase{"IntoASharedFolder", "../shared/game.dat", "",
                                                  FileError::UntrustedFolder},
                                         LinkCase{"IntoAMissingFolder", "../missing/game.dat", "",
                                                  std::make_error_code(std::errc::no_such_file_or_directory)},
                                         LinkCase{"ThatLoops", "../kept/loop", "",
                                                  std::make_error_code(std::errc::too_many_symbolic_link_levels)}),
                         [](const auto& generated) { return std::string(generated.param.name); });

TEST(FolderTrust, AMissingFolderOrAFileIsNotTrusted) {
  TempFolder folder;
  // The file belongs to the user running the test, so its owner is not what gets it refused.
  WriteBytes(folder / "file", {});
  EXPECT_FALSE(IsTrustedFolder(folder / "missing", geteuid()));
  EXPECT_FALSE(IsTrustedFolder(folder / "file", geteuid()));
}

}  // namespace

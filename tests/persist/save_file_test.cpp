/*
 * Runs the saved-game functions on real files in a temporary folder and checks both what a call
 * reports and what it leaves on disk. The SaveFile fixture supplies the path and its FileInFolder,
 * and Played supplies a game whose values show whether a read restored it, reset it or left it
 * alone. Failures come from FaultyFiles, which passes calls on to the real file system but makes
 * one chosen call fail, so a save can be stopped at a given step. Parameterised suites run one
 * body over tables of failing steps, file lengths and game states.
 */
#include "persist/save_file.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "files/file_error.h"
#include "files/folder_trust.h"
#include "files/replace_file.h"
#include "persist/save_game_in_progress.h"
#include "tests/files/file_at.h"
#include "tests/persist/other_user.h"
#include "tests/persist/saved_game_fixture.h"
#include "tests/persist/temp_folder.h"

namespace {

// Each kind is counted on its own, so the second Close stays the second however many opens, reads
// or writes come between.
enum class Call { Open, Read, Write, Fsync, Close, Rename };

// The nth call of a kind (counting from 1) fails with the error; error 0 makes a read or write
// return 0 instead.
struct Fault {
  Call call;
  int nth;
  int error;
};

// The real file system, with one call made to fail and reads and writes cut into small pieces.
class FaultyFiles : public PosixFileSystem {
 public:
  // Empty means no call is made to fail; calls are counted all the same.
  std::optional<Fault> fault;
  // The most bytes one Read or Write passes on. SIZE_MAX sets no limit, because std::min then
  // picks the caller's size.
  std::size_t largestTransfer = SIZE_MAX;

  // A kind not called so far has no entry in the map and counts as 0.
  int Count(Call call) const { return m_counts.contains(call) ? m_counts.at(call) : 0; }

  // A failing open never reaches the real file system, so it creates nothing and leaves no
  // descriptor to close.
  int OpenAt(int folder, const char* name, int flags, mode_t mode) override {
    return Fails(Call::Open) ? -1 : PosixFileSystem::OpenAt(folder, name, flags, mode);
  }
  ssize_t Read(int fd, void* buffer, std::size_t size) override {
    // Fails has just put the fault's error in errno, so a 0 there selects the fault that returns
    // 0, which a reader takes for the end of the file. Any other error gives -1.
    if (Fails(Call::Read)) return errno == 0 ? 0 : -1;
    return PosixFileSystem::Read(fd, buffer, std::min(size, largestTransfer));
  }
  ssize_t Write(int fd, const void* buffer, std::size_t size) override {
    if (Fails(Call::Write)) return errno == 0 ? 0 : -1;
    // A short write is a success, and the caller has to go on with the rest: with a limit of 100,
    // a request for 220 bytes writes at most 100 of them.
    return PosixFileSystem::Write(fd, buffer, std::min(size, largestTransfer));
  }
  int Fsync(int fd) override { return Fails(Call::Fsync) ? -1 : PosixFileSystem::Fsync(fd); }
  int Close(int fd) override {
    // The descriptor is released even when close reports an error, as on Linux.
    const bool fails = Fails(Call::Close);
    const int result = PosixFileSystem::Close(fd);
    // Set after the real close, which may change errno itself. The fault is present here, as Fails
    // returns true only when there is one.
    if (fails) errno = fault->error;
    return fails ? -1 : result;
  }
  // A failing rename is not passed on, so both names stay as they were and the temporary file is
  // still there for the save to remove.
  int RenameAt(int fromFolder, const char* from, int toFolder, const char* to) override {
    return Fails(Call::Rename) ? -1 : PosixFileSystem::RenameAt(fromFolder, from, toFolder, to);
  }

 private:
  // Counts the call, then tells whether it is the one to fail, leaving the error in errno.
  // Counting runs from the object's creation and is not restarted when a new fault is set. The
  // count must match exactly, so a fault strikes once: with {Write, 2, EINTR} the first write
  // passes, the second fails, and a retry is the third and passes.
  bool Fails(Call call) {
    const int count = ++m_counts[call];
    if (!fault || fault->call != call || fault->nth != count) return false;
    errno = fault->error;
    return true;
  }

  std::map<Call, int> m_counts;
};

// Plays the earlier or the rival save. Its record must differ from FixtureGame's, or the tests
// could not tell a kept file from a replaced one.
SavedGame OtherGame() {
  SavedGame game;
  game.level = 3;
  game.score = 1234;
  game.current = {4, 5, 0, 1, 0, 0};
  game.next = {4, -1, 3, 0, 1, 0};
  game.board.At(0, 17) = 2;
  return game;
}

// Fields and a well that a read must either leave alone or reset.
struct Played {
  GameFields fields;
  Board board;

  // The values differ from those of a fresh game, so a reset shows: m_landed 1, m_chain 2 and
  // m_moveRequest 3 turn to 0 when a game is restored or reset, and stay when a failed read must
  // change nothing.
  Played() {
    fields.m_score = 777;
    fields.m_level = 9;
    fields.m_landed = 1;
    fields.m_chain = 2;
    fields.m_current = {1, 2, 3, 1, 2, 0};
    fields.m_moveRequest = 3;
    board.At(5, 5) = 3;
  }
};

class SaveFile : public testing::Test {
 protected:
  TempFolder folder;
  // Members are initialised in the order they are declared, so folder must come before path, and
  // path before file.
  const std::filesystem::path path = folder / "Dropwheel.dat";
  const FileInFolder file = FileAt(path);
};

TEST_F(SaveFile, WritesTheRecordAndLeavesNothingElse) {
  ASSERT_FALSE(WriteSavedGame(file, FixtureGame()));
  EXPECT_EQ(ReadBytes(path), FixtureFile());
  // The listing includes hidden names, so a temporary file that was not renamed or removed would
  // show up here.
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"Dropwheel.dat"});
}

TEST_F(SaveFile, ReadsAWrittenGameBackWithLandingAndRequestsCleared) {
  ASSERT_FALSE(WriteSavedGame(file, FixtureGame()));
  Played played;

  const SavedGameRead read = ReadSavedGame(file, played.fields, played.board);

  EXPECT_EQ(read.state, GAME_RESUMABLE);
  EXPECT_FALSE(read.error);
  EXPECT_EQ(SavedGameOf(played.fields, played.board), FixtureGame());
  // These started at 1, 2 and 3, so the zeros show that reading cleared them and did not merely
  // skip them.
  EXPECT_EQ(played.fields.m_landed, 0);
  EXPECT_EQ(played.fields.m_chain, 0);
  EXPECT_EQ(played.fields.m_moveRequest, 0);
}

TEST_F(SaveFile, ReplacesAnEarlierSavePastAFileLeftInTheWayByAnotherWriter) {
  ASSERT_FALSE(WriteSavedGame(file, OtherGame()));
  const std::vector<uint8_t> partial(100, 0xAB);
  // A leftover under a name a temporary file might take. The save must neither fail on it nor
  // write into it, so its 100 bytes are compared afterwards.
  WriteBytes(folder / ".Dropwheel.dat.tmp", partial);

  ASSERT_FALSE(WriteSavedGame(file, FixtureGame()));

  EXPECT_EQ(ReadBytes(path), FixtureFile());
  EXPECT_EQ(ReadBytes(folder / ".Dropwheel.dat.tmp"), partial) << "not ours to remove";
  EXPECT_EQ(folder.Names(), (std::vector<std::string>{".Dropwheel.dat.tmp", "Dropwheel.dat"}));
}

// A writer that, half-way through its own save, lets a second writer save the same file whole.
class InterleavedFiles : public PosixFileSystem {
 public:
  std::function<void()> duringFirstWrite;
  ssize_t Write(int fd, const void* buffer, std::size_t size) override {
    // The function is taken out of the member before it is called, so it runs at the first write
    // only; the later writes of the same save find it empty and go straight on.
    if (duringFirstWrite) std::exchange(duringFirstWrite, nullptr)();
    return PosixFileSystem::Write(fd, buffer, size);
  }
};

TEST_F(SaveFile, TwoWritersAtOnceBothSucceedAndTheLastRenameWins) {
  InterleavedFiles first;
  std::error_code second;
  // The inner save runs from start to end on the ordinary file system while the outer one already
  // has its temporary file open. Both can succeed only if their temporary files have different
  // names. The outer rename comes last, so FixtureGame is what remains.
  first.duringFirstWrite = [&] { second = WriteSavedGame(file, OtherGame()); };

  const std::error_code error = WriteSavedGame(file, FixtureGame(), first);

  EXPECT_FALSE(second) << second.message();
  EXPECT_FALSE(error) << error.message();
  EXPECT_EQ(ReadBytes(path), FixtureFile());
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"Dropwheel.dat"});
}

TEST_F(SaveFile, WritesAndReadsThroughPartialAndInterruptedCalls) {
  FaultyFiles files;
  // Seven bytes a call cut the 220-byte record into at least 32 pieces, so both loops must keep
  // their place between calls and also try again after EINTR.
  files.largestTransfer = 7;
  files.fault = Fault{Call::Write, 2, EINTR};
  ASSERT_FALSE(WriteSavedGame(file, FixtureGame(), files));

  // The same object goes on counting, so the third read is counted from its creation, including
  // any read made during the save.
  files.fault = Fault{Call::Read, 3, EINTR};
  Played played;
  EXPECT_EQ(ReadSavedGame(file, played.fields, played.board, files).state, GAME_RESUMABLE);
  EXPECT_EQ(SavedGameOf(played.fields, played.board), FixtureGame());
}

struct FailedWrite {
  const char* name;
  Fault fault;
  std::size_t largestTransfer;
  // Kept apart from the fault's own error because the two can differ: a write that returns 0 has
  // error 0, yet the save must report ENOSPC.
  int expectedError;
};

// Lets GoogleTest show a case by its name; without it the struct would be printed as raw bytes. It
// is found because it stands in the same namespace as the type.
void PrintTo(const FailedWrite& failed, std::ostream* out) { *out << failed.name; }

class SaveFileFailedWrite : public SaveFile, public testing::WithParamInterface<FailedWrite> {};

TEST_P(SaveFileFailedWrite, KeepsTheEarlierSaveAndRemovesTheTemporaryFile) {
  ASSERT_FALSE(WriteSavedGame(file, OtherGame()));
  // The old bytes are read back from disk, so the later comparison shows that the failed save left
  // the file exactly as it was.
  const std::vector<uint8_t> before = ReadBytes(path);
  FaultyFiles files;
  files.fault = GetParam().fault;
  files.largestTransfer = GetParam().largestTransfer;

  const std::error_code error = WriteSavedGame(file, FixtureGame(), files);

  EXPECT_EQ(error, std::error_code(GetParam().expectedError, std::generic_category())) << error.message();
  EXPECT_EQ(ReadBytes(path), before);
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"Dropwheel.dat"});
}

// Each case gives the failing call, its number and its error, then the transfer limit and the
// error expected. The limit of 100 lets the first write put down part of the 220 bytes before the
// second fails, so a partly filled temporary file has to be removed. A write that returns 0 must
// end the save with ENOSPC instead of looping for ever. The close that matters is the second, as a
// save closes another descriptor before it.
INSTANTIATE_TEST_SUITE_P(
    Steps, SaveFileFailedWrite,
    testing::Values(FailedWrite{"TemporaryCannotBeCreated", {Call::Open, 1, EACCES}, SIZE_MAX, EACCES},
                    FailedWrite{"DiskFullAtOnce", {Call::Write, 1, ENOSPC}, SIZE_MAX, ENOSPC},
                    FailedWrite{"DiskFullPartWay", {Call::Write, 2, ENOSPC}, 100, ENOSPC},
                    FailedWrite{"WriteMakesNoProgress", {Call::Write, 1, 0}, SIZE_MAX, ENOSPC},
                    FailedWrite{"FlushFails", {Call::Fsync, 1, EIO}, SIZE_MAX, EIO},
                    FailedWrite{"CloseFails", {Call::Close, 2, EIO}, SIZE_MAX, EIO},
                    FailedWrite{"RenameFails", {Call::Rename, 1, EXDEV}, SIZE_MAX, EXDEV}),
    [](const auto& generated) { return std::string(generated.param.name); });

// The new game is in the file once the rename is done: a folder that cannot be flushed after it
// is told of, but the save has not failed.
TEST_F(SaveFile, AFolderFlushThatFailsAfterTheNewGameIsInPlaceIsOnlyAWarning) {
  FaultyFiles files;
  // The first fsync is the one on the new file, whose failure does fail the save (FlushFails
  // above); the second comes after the rename and is reported only through notFlushed.
  files.fault = Fault{Call::Fsync, 2, EIO};
  std::error_code notFlushed;

  EXPECT_FALSE(WriteSavedGame(file, FixtureGame(), files, &notFlushed));
  EXPECT_EQ(notFlushed, std::errc::io_error);
  EXPECT_EQ(ReadBytes(path), FixtureFile());
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"Dropwheel.dat"});
}

TEST_F(SaveFile, WritesNothingForAPathWithoutAFileName) {
  FaultyFiles files;
  EXPECT_EQ(WriteSavedGame(file.Beside(""), FixtureGame(), files), std::errc::invalid_argument);
  EXPECT_EQ(WriteSavedGame(file.Beside(".."), FixtureGame(), files), std::errc::invalid_argument);
  // No open was even tried, so the name is refused before the file system is touched.
  EXPECT_EQ(files.Count(Call::Open), 0);
}

TEST_F(SaveFile, WritesNothingIntoAFolderThatDoesNotExist) {
  EXPECT_EQ(WriteSavedGame(FileAt(folder / "missing/Dropwheel.dat"), FixtureGame()),
            std::errc::no_such_file_or_directory);
  // A default FileInFolder has no folder to write in and gives the same error as a folder that is
  // missing.
  EXPECT_EQ(WriteSavedGame(FileInFolder{}, FixtureGame()), std::errc::no_such_file_or_directory);
  EXPECT_TRUE(folder.Names().empty());
}

struct ReadLength {
  std::size_t length;
  GameState state;
};

void PrintTo(const ReadLength& read, std::ostream* out) { *out << read.length << " bytes"; }

class SaveFileReadLength : public SaveFile, public testing::WithParamInterface<ReadLength> {};

TEST_P(SaveFileReadLength, RestoresOnlyAWholeRecordAndOtherwiseStartsAfresh) {
  // The file is filled with 0x01 and then overlaid with as much of the record as fits. At 219
  // bytes the last byte of the record is missing; at 300 the 80 bytes after it are filler, which a
  // read must ignore.
  std::vector<uint8_t> bytes(GetParam().length, 0x01);
  const SavedGameBytes fixture = FixtureBytes();
  std::copy_n(fixture.begin(), std::min(bytes.size(), fixture.size()), bytes.begin());
  WriteBytes(path, bytes);
  Played played;

  const SavedGameRead read = ReadSavedGame(file, played.fields, played.board);

  EXPECT_EQ(read.state, GetParam().state);
  // A file that is too short is not an error: it was read, but holds no game. The reason is in
  // fault, and the played game is reset, unlike after a read that fails.
  EXPECT_FALSE(read.error);
  if (GetParam().state == GAME_RESUMABLE) {
    EXPECT_EQ(SavedGameOf(played.fields, played.board), FixtureGame());
  } else {
    EXPECT_EQ(read.fault, SavedGameFault::TooShort);
    EXPECT_EQ(SavedGameOf(played.fields, played.board), SavedGameOf(GameFields{}, Board{}));
    EXPECT_EQ(played.fields.m_landed, 0);
    EXPECT_EQ(played.fields.m_moveRequest, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Lengths, SaveFileReadLength,
                         testing::Values(ReadLength{0, GAME_IDLE}, ReadLength{219, GAME_IDLE},
                                         ReadLength{220, GAME_RESUMABLE}, ReadLength{300, GAME_RESUMABLE}),
                         [](const auto& generated) { return "Length" + std::to_string(generated.param.length); });

TEST_F(SaveFile, StartsAfreshFromADamagedFile) {
  SavedGameBytes bytes = FixtureBytes();
  // A level of 21 is out of range, so a record of full length is still refused, and the fault
  // names the field.
  bytes[saved_game_offset::Level] = 21;
  WriteBytes(path, bytes);
  Played played;

  const SavedGameRead read = ReadSavedGame(file, played.fields, played.board);

  EXPECT_EQ(read.state, GAME_IDLE);
  EXPECT_EQ(read.fault, SavedGameFault::Level);
  EXPECT_EQ(SavedGameOf(played.fields, played.board), SavedGameOf(GameFields{}, Board{}));
  EXPECT_EQ(played.fields.m_chain, 0);
}

TEST_F(SaveFile, ChangesNothingWhenTheFileCannotBeRead) {
  std::filesystem::create_directory(folder / "a folder");
  WriteBytes(path, FixtureBytes());
  FaultyFiles failingRead;
  // This fault strikes once, which is enough because only the last case uses this object.
  failingRead.fault = Fault{Call::Read, 1, EIO};
  const struct {
    std::filesystem::path path;
    FileSystem& files;
    std::error_code error;
  } cases[] = {{folder / "missing.dat", SystemFiles(), std::make_error_code(std::errc::no_such_file_or_directory)},
               {folder / "a folder", SystemFiles(), FileError::NotRegularFile},
               {path, failingRead, std::make_error_code(std::errc::io_error)}};

  for (const auto& unreadable : cases) {
    Played played;
    const SavedGameRead read = ReadSavedGame(FileAt(unreadable.path), played.fields, played.board, unreadable.files);
    EXPECT_EQ(read.state, GAME_IDLE) << unreadable.path;
    EXPECT_EQ(read.error, unreadable.error) << unreadable.path;
    // Compared with a newly made Played: the caller's game must be untouched, not reset as it is
    // for a short or damaged file.
    EXPECT_EQ(SavedGameOf(played.fields, played.board), SavedGameOf(Played().fields, Played().board));
    EXPECT_EQ(played.fields.m_moveRequest, 3);
  }
}

TEST_F(SaveFile, EnsureCreatesAMissingFileEmptyAndLeavesAReadableOneAlone) {
  ASSERT_FALSE(EnsureSaveFile(file));
  EXPECT_TRUE(ReadBytes(path).empty());

  // The game is written over the empty file, so a second call that created or emptied the file
  // again would lose it.
  WriteBytes(path, FixtureBytes());
  ASSERT_FALSE(EnsureSaveFile(file));
  EXPECT_EQ(ReadBytes(path), FixtureFile());
}

TEST_F(SaveFile, EnsureLeavesTheGameAloneWhenTheFileFailsToOpenForAnyReasonButAbsence) {
  WriteBytes(path, FixtureBytes());
  // Only absence may lead to creating the file; taking another failure for absence could wipe a
  // good game. EINTR is in the list too: an interrupted open is reported, not tried again as reads
  // and writes are.
  for (const int error : {EIO, ENOMEM, EINTR, EACCES, ESTALE}) {
    // A new object for each error restarts the count, so the fault strikes the first open every
    // time.
    FaultyFiles files;
    files.fault = Fault{Call::Open, 1, error};
    EXPECT_EQ(EnsureSaveFile(file, files), std::error_code(error, std::generic_category()));
    EXPECT_EQ(ReadBytes(path), FixtureFile()) << std::strerror(error);
  }
}

TEST_F(SaveFile, EnsureReportsAFolderThatDoesNotExist) {
  EXPECT_EQ(EnsureSaveFile(FileAt(folder / "missing/Dropwheel.dat")), std::errc::no_such_file_or_directory);
  EXPECT_EQ(EnsureSaveFile(FileInFolder{}), std::errc::no_such_file_or_directory);
  EXPECT_TRUE(folder.Names().empty());
}

TEST_F(SaveFile, EmptiedFileHoldsNoGame) {
  ASSERT_FALSE(WriteSavedGame(file, FixtureGame()));
  ASSERT_FALSE(EmptySaveFile(file));
  EXPECT_TRUE(ReadBytes(path).empty());

  Played played;
  EXPECT_EQ(ReadSavedGame(file, played.fields, played.board).state, GAME_IDLE);
}

// A link in the file's place is followed once, where the file is found (TrustedFileIn); from then
// on every operation reaches that file by its name in its own folder, and the link stays.
TEST_F(SaveFile, EveryOperationReachesTheTargetOfALinkFollowedWhereTheFileWasFound) {
  std::filesystem::create_directory(folder / "elsewhere");
  const std::filesystem::path target = folder / "elsewhere/game.dat";
  // The target is relative, so it is resolved from the folder that holds the link, and it does not
  // exist yet when TrustedFileIn follows it.
  std::filesystem::create_symlink("elsewhere/game.dat", path);
  std::error_code error;
  const FileInFolder linked = TrustedFileIn(file.folder, file.name, geteuid(), SystemFiles(), error);
  ASSERT_EQ(linked.Path(), target) << error.message();

  ASSERT_FALSE(EnsureSaveFile(linked));
  EXPECT_TRUE(std::filesystem::exists(target)) << "a dangling link's target is created";
  ASSERT_FALSE(WriteSavedGame(linked, FixtureGame()));
  EXPECT_TRUE(std::filesystem::is_symlink(path));
  EXPECT_EQ(ReadBytes(target), FixtureFile());
  Played played;
  EXPECT_EQ(ReadSavedGame(linked, played.fields, played.board).state, GAME_RESUMABLE);
  ASSERT_FALSE(EmptySaveFile(linked));
  EXPECT_TRUE(ReadBytes(target).empty());
  EXPECT_TRUE(std::filesystem::is_symlink(path));
  EXPECT_EQ(folder.Names(), (std::vector<std::string>{"Dropwheel.dat", "elsewhere"}));
}

// A link that stands in the file's place once the file was found, to wherever it points, is never
// followed: every operation refuses it and leaves both it and its target as they are.
TEST_F(SaveFile, ALinkPutInTheFilesPlaceLaterIsRefusedByEveryOperation) {
  const std::filesystem::path theirs = folder / "someone else's file";
  WriteBytes(theirs, std::vector<uint8_t>{1, 2, 3});
  // The fixture made file before this link existed, so the operations meet a link where none was
  // found.
  std::filesystem::create_symlink(theirs, path);

  EXPECT_EQ(EnsureSaveFile(file), FileError::NotRegularFile);
  Played played;
  EXPECT_EQ(ReadSavedGame(file, played.fields, played.board).error, FileError::NotRegularFile);
  EXPECT_EQ(WriteSavedGame(file, FixtureGame()), FileError::NotRegularFile);
  EXPECT_EQ(EmptySaveFile(file), FileError::NotRegularFile);

  EXPECT_EQ(ReadBytes(theirs), (std::vector<uint8_t>{1, 2, 3}));
  EXPECT_TRUE(std::filesystem::is_symlink(path));
  EXPECT_EQ(folder.Names(), (std::vector<std::string>{"Dropwheel.dat", "someone else's file"}));
}

TEST_F(SaveFile, AReplacementKeepsTheFilesPermissions) {
  ASSERT_FALSE(WriteSavedGame(file, OtherGame()));
  // A replacement is a new file renamed over the old one, so the mode survives only if the save
  // carries it over.
  ASSERT_EQ(chmod(path.c_str(), 0640), 0);
  ASSERT_FALSE(WriteSavedGame(file, FixtureGame()));
  struct stat status {};
  ASSERT_EQ(stat(path.c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 07777, 0640u);
}

// A file that may not be written (0444 and someone else's) is never replaced, emptied or re-moded.
TEST_F(SaveFile, AFileThePlayerMayNotWriteIsLeftAsItIs) {
  WriteBytes(path, FixtureBytes());
  ASSERT_EQ(chmod(path.c_str(), 0444), 0);
  // In a folder open to everyone, another user could rename a new file over this one whatever its
  // own mode is. The save must therefore heed the file's 0444 itself and not rely on the folder to
  // stop it.
  ASSERT_EQ(chmod(folder.Path().c_str(), 0777), 0);
  // The result tells which step went wrong: 1 the save, 2 the emptying, 125 a child that could not
  // change user, and -1 no usable child.
  const int status = RunAsAnotherUser([&] {
    if (WriteSavedGame(file, OtherGame()) != std::errc::permission_denied) return 1;
    if (EmptySaveFile(file) != std::errc::permission_denied) return 2;
    return 0;
  });
  EXPECT_EQ(status, 0);
  EXPECT_EQ(ReadBytes(path), FixtureFile());
  struct stat info {};
  ASSERT_EQ(stat(path.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0444u);
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"Dropwheel.dat"});
}

// A pipe at the path would block an open for ever; a folder or a device is no saved game either.
TEST_F(SaveFile, WhatIsNotARegularFileIsRefusedAtOnceAndLeftInPlace) {
  ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
  std::filesystem::create_symlink("/dev/null", folder / "null");
  for (const std::filesystem::path& odd : {path, folder / "null", folder.Path()}) {
    EXPECT_EQ(EnsureSaveFile(FileAt(odd)), FileError::NotRegularFile) << odd;
    Played played;
    EXPECT_EQ(ReadSavedGame(FileAt(odd), played.fields, played.board).error, FileError::NotRegularFile) << odd;
    EXPECT_EQ(EmptySaveFile(FileAt(odd)), FileError::NotRegularFile) << odd;
    EXPECT_EQ(WriteSavedGame(FileAt(odd), FixtureGame()), FileError::NotRegularFile) << odd;
  }
  EXPECT_TRUE(std::filesystem::is_fifo(path));
  EXPECT_TRUE(std::filesystem::is_symlink(folder / "null"));
  // Run as root, a save that renamed over the device would succeed, so the device itself is
  // checked as well as the link.
  EXPECT_TRUE(std::filesystem::is_character_file("/dev/null"));
  EXPECT_EQ(folder.Names(), (std::vector<std::string>{"Dropwheel.dat", "null"}));
}

struct CloseCase {
  GameState state;
  bool written;
};

// The suite below gives its cases no names, so this text is what tells which state failed.
void PrintTo(const CloseCase& close, std::ostream* out) { *out << "state " << close.state; }

class SaveFileAtClose : public SaveFile, public testing::WithParamInterface<CloseCase> {};

TEST_P(SaveFileAtClose, KeepsOnlyARunningOrPausedGame) {
  ASSERT_FALSE(WriteSavedGame(file, OtherGame()));
  Played played;
  RestoreSavedGame(FixtureGame(), played.fields, played.board);

  // Not writing is no error either: in the states that keep nothing, the call reports success and
  // OtherGame must still be in the file.
  EXPECT_FALSE(SaveGameInProgress(GetParam().state, file, SavedGameOf(played.fields, played.board)));

  Played readBack;
  ASSERT_EQ(ReadSavedGame(file, readBack.fields, readBack.board).state, GAME_RESUMABLE);
  EXPECT_EQ(SavedGameOf(readBack.fields, readBack.board), GetParam().written ? FixtureGame() : OtherGame());
}

INSTANTIATE_TEST_SUITE_P(States, SaveFileAtClose,
                         testing::Values(CloseCase{GAME_RUNNING, true}, CloseCase{GAME_PAUSED, true},
                                         CloseCase{GAME_UNINIT, false}, CloseCase{GAME_IDLE, false},
                                         CloseCase{GAME_RESUMABLE, false}, CloseCase{GAME_NEW, false},
                                         CloseCase{GAME_OVER, false}));

TEST_F(SaveFile, AFailedSaveAtCloseSaysWhy) {
  FaultyFiles files;
  files.fault = Fault{Call::Write, 1, ENOSPC};
  Played played;
  // The state must be one that saves, here GAME_PAUSED, or no write would take place and the fault
  // would never strike.
  EXPECT_EQ(SaveGameInProgress(GAME_PAUSED, file, SavedGameOf(played.fields, played.board), files),
            std::errc::no_space_on_device);
}

// A saved game that could not be read goes aside under a name that says so and when, never over
// another one kept the same way.
TEST_F(SaveFile, AnUnreadSaveFileIsKeptAsideUnderANameOfItsOwn) {
  const char* zone = std::getenv("TZ");
  // Copied at once, as the setenv below may invalidate the pointer from getenv. An empty optional
  // remembers that TZ was not set, so that it can be unset again.
  const std::optional<std::string> before = zone != nullptr ? std::optional<std::string>(zone) : std::nullopt;
  // The time in the kept name is local time, so the zone is fixed to make the expected names hold
  // on every machine.
  setenv("TZ", "UTC", 1);
  tzset();
  constexpr std::time_t Now = 1797382923;  // 2026-12-16 01:02:03 UTC
  std::vector<std::string> names;
  // The same time is used three times, so the names would collide: the first has no number and the
  // next ones get -2 and -3. The differing mark shows that each name holds the file just moved.
  for (const uint8_t mark : {1, 2, 3}) {
    WriteBytes(path, std::vector<uint8_t>{mark});
    std::filesystem::path keptAs;
    ASSERT_FALSE(KeepUnreadSaveFile(file, Now, keptAs));
    EXPECT_EQ(ReadBytes(keptAs), std::vector<uint8_t>{mark});
    names.push_back(keptAs.filename());
  }
  EXPECT_EQ(names,
            (std::vector<std::string>{"Dropwheel.dat.unread-20261216-010203", "Dropwheel.dat.unread-20261216-010203-2",
                                      "Dropwheel.dat.unread-20261216-010203-3"}));
  EXPECT_FALSE(std::filesystem::exists(path));
  if (before) {
    setenv("TZ", before->c_str(), 1);
  } else {
    unsetenv("TZ");
  }
  tzset();
}

TEST_F(SaveFile, AnUnreadSaveFileThatCannotBeMovedStaysWithTheReason) {
  WriteBytes(path, std::vector<uint8_t>{1});
  FaultyFiles files;
  files.fault = Fault{Call::Rename, 1, EIO};
  std::filesystem::path keptAs;

  EXPECT_EQ(KeepUnreadSaveFile(file, 0, keptAs, files), std::errc::io_error);
  // An empty keptAs tells the caller that there is no kept copy; the unread file is still in its
  // first place.
  EXPECT_TRUE(keptAs.empty());
  EXPECT_EQ(ReadBytes(path), std::vector<uint8_t>{1});
}

}  // namespace

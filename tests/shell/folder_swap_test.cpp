// The folder that holds the player's files, swapped while the game runs by someone who may change
// the folder around it: the program goes on writing where it looked at its start.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "game/game_state.h"
#include "persist/saved_game.h"
#include "program_driver.h"
#include "tests/persist/other_user.h"
#include "tests/persist/saved_game_fixture.h"
#include "tests/persist/temp_folder.h"

namespace {

// Here the test plays the other user: once the program has found its folder, that folder is moved
// away and one of theirs put in its place, whose saved game, scores and settings are links to
// files of the player's. A game that ends, M and the close then write: none of it may reach the
// player's other files, and all of it lands in the folder the program checked.
TEST(FolderSwapTest, AFolderSwappedWhileTheGameRunsCannotAimItsWritesElsewhere) {
  ASSERT_EQ(geteuid(), 0u) << "a folder of another user's can only be made by root";
  TempFolder temp;
  const std::filesystem::path game = temp.Subfolder("game");  // the program's own folder
  const std::filesystem::path moved = temp / "moved";
  const std::filesystem::path others = temp.Subfolder("others");  // files of the player's
  const std::vector<std::string> names{"Dropwheel.dat", "scores", "settings"};
  for (const std::string& name : names) WriteText(others / name, "not the game's\n");
  WriteBytes(game / "Dropwheel.dat", EncodeSavedGame(AlmostOverGame()));
  {
    ProgramDriver program(game);
    program.Check([&] {
      std::filesystem::rename(game, moved);
      std::filesystem::create_directory(game);
      for (const std::string& name : names) std::filesystem::create_symlink(others / name, game / name);
      ASSERT_EQ(chown(game.c_str(), OtherUserId, OtherGroupId), 0);
    });
    program.Focus(true).Ticks(1).Key(SDLK_RETURN).Key(SDLK_RETURN).Ticks(3).Check([&] {
      ASSERT_EQ(program.State(), GAME_OVER);
    });
    program.Key(SDLK_m).Key(SDLK_F1).Ticks(1).Check([&] { ASSERT_EQ(program.State(), GAME_RUNNING); });
    EXPECT_EQ(program.Run(), 0);
  }
  for (const std::string& name : names) {
    EXPECT_EQ(ReadText(others / name), "not the game's\n") << name;
    EXPECT_TRUE(std::filesystem::is_symlink(game / name)) << name;
  }
  EXPECT_EQ(ReadBytes(moved / "Dropwheel.dat").size(), SavedGameSize) << "the game was not saved at close";
  EXPECT_NE(ReadText(moved / "scores").find("4321 9"), std::string::npos) << "the ended game was not entered";
  EXPECT_EQ(ReadText(moved / "settings"), "sound=off\n");
}

}  // namespace

/*
 * Checks the table of best scores, which keeps at most ten games from the highest score to the
 * lowest. Enter returns the place a game took, counted from 0, or nothing when it was not good
 * enough, and Entries shows the result.
 */
#include "persist/best_scores.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

// Games told apart by the minute they ended.
ScoreEntry Game(int32_t score, int32_t minute = 0) { return {score, 1, {2026, 12, 16, 17, minute, 0}}; }

std::vector<int32_t> ScoresOf(const BestScores& table) {
  std::vector<int32_t> scores;
  for (const ScoreEntry& entry : table.Entries()) scores.push_back(entry.score);
  return scores;
}

// A full table: 1000, 900, ..., 100.
BestScores FullTable() {
  BestScores table;
  for (int32_t i = 0; i < 10; ++i) table.Enter(Game(1000 - 100 * i));
  return table;
}

TEST(BestScores, GamesStandBestFirstWhateverOrderTheyEnded) {
  BestScores table;
  // The place is that at the moment of entry: 300 comes in first, and is third once 500 and 400
  // have joined it.
  EXPECT_EQ(table.Enter(Game(300)), 0u);
  EXPECT_EQ(table.Enter(Game(500)), 0u);
  EXPECT_EQ(table.Enter(Game(400)), 1u);
  EXPECT_EQ(table.Enter(Game(100)), 3u);
  EXPECT_EQ(ScoresOf(table), (std::vector<int32_t>{500, 400, 300, 100}));
}

TEST(BestScores, OfEqualScoresTheOlderGameStaysAhead) {
  BestScores table;
  table.Enter(Game(500, 1));
  table.Enter(Game(200, 2));
  EXPECT_EQ(table.Enter(Game(500, 3)), 1u);
  // A tie goes behind all its equals but ahead of lower scores, so this game takes place 2 and the
  // 200 moves down to 3.
  EXPECT_EQ(table.Enter(Game(500, 4)), 2u);
  ASSERT_EQ(table.Entries().size(), 4u);
  EXPECT_EQ(table.Entries()[0].ended.minute, 1);
  EXPECT_EQ(table.Entries()[1].ended.minute, 3);
  EXPECT_EQ(table.Entries()[2].ended.minute, 4);
  EXPECT_EQ(table.Entries()[3].score, 200);
}

TEST(BestScores, AFullTableTakesOnlyAScoreAboveItsTenthAndDropsTheTenth) {
  const struct {
    int32_t score;
    std::optional<std::size_t> place;
    int32_t lastAfter;
  } cases[] = {
      {99, std::nullopt, 100},   // below the tenth
      {100, std::nullopt, 100},  // equal to the tenth: the older keeps its place
      {101, 9u, 101},            // just above it: the tenth falls out
      {1000, 1u, 200},           // equal to the first: second
      {5000, 0u, 200},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.score);
    // Each case gets its own full table, since an accepted score pushes one out and would change
    // the limit for the next case.
    BestScores table = FullTable();
    EXPECT_EQ(table.Enter(Game(c.score, 59)), c.place);
    EXPECT_EQ(table.Entries().size(), 10u);
    EXPECT_EQ(table.Entries().back().score, c.lastAfter);
  }
}

TEST(BestScores, AScoreOfNothingNeverEnters) {
  BestScores table;
  // The table is empty here, so it is the score itself and not a lack of room that keeps these
  // out.
  EXPECT_EQ(table.Enter(Game(0)), std::nullopt);
  EXPECT_EQ(table.Enter(Game(-5)), std::nullopt);
  EXPECT_TRUE(table.Entries().empty());
}

TEST(BestScores, MoreThanTenGamesKeepTheTenBest) {
  BestScores table;
  // The scores rise, so each game enters at the top and from the eleventh on pushes out the
  // lowest, leaving 250 down to 160.
  for (int32_t score = 1; score <= 25; ++score) table.Enter(Game(score * 10));
  EXPECT_EQ(ScoresOf(table), (std::vector<int32_t>{250, 240, 230, 220, 210, 200, 190, 180, 170, 160}));
}

}  // namespace

/*
 * Checks the 220-byte saved-game record against a copy written out by hand, so that a mistake made
 * alike in encoding and decoding still shows. Both directions are first compared with the fixture.
 * The tables then cut or pad the record, or overwrite one field, and expect either a game or a
 * fault with its offset. The last test restores a game into live fields and a board and reads it
 * back.
 */
#include "persist/saved_game.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "tests/persist/saved_game_fixture.h"

namespace {

// The wide parameter takes both 0xDEADBEEF and negative numbers. The cast keeps the low 32 bits,
// so -7 becomes 0xFFFFFFF9 and is returned as F9 FF FF FF, lowest byte first.
std::vector<uint8_t> Int32Bytes(int64_t value) {
  const auto bits = static_cast<uint32_t>(value);
  return {static_cast<uint8_t>(bits), static_cast<uint8_t>(bits >> 8), static_cast<uint8_t>(bits >> 16),
          static_cast<uint8_t>(bits >> 24)};
}

TEST(SavedGameEncoding, WritesEveryFieldAtItsOffsetLittleEndian) {
  const SavedGameBytes bytes = EncodeSavedGame(FixtureGame());
  const SavedGameBytes expected = FixtureBytes();
  // Compared byte by byte so that a failure names its offset, and EXPECT goes on to list the
  // others.
  for (std::size_t offset = 0; offset < SavedGameSize; ++offset) {
    EXPECT_EQ(bytes[offset], expected[offset]) << "at offset " << offset;
  }
}

TEST(SavedGameEncoding, WritesTheReservedBytesAsZero) {
  SavedGame game = FixtureGame();
  // Neither value is zero, so a plain copy of the field would show up in byte 27 or 39, the last
  // of each piece's four single bytes.
  game.current.reserved = 0x5A;
  game.next.reserved = -1;
  const SavedGameBytes bytes = EncodeSavedGame(game);
  EXPECT_EQ(bytes[27], 0);
  EXPECT_EQ(bytes[39], 0);
}

TEST(SavedGameDecoding, ReadsTheFixtureBackIntoTheSameGame) {
  const SavedGameBytes bytes = FixtureBytes();
  const DecodedSavedGame decoded = DecodeSavedGame(bytes);
  ASSERT_TRUE(decoded.game.has_value());
  EXPECT_EQ(decoded.fault, SavedGameFault::None);
  EXPECT_EQ(*decoded.game, FixtureGame());
  // Encoding gives the same bytes back because the fixture already holds the version numbers and
  // zero reserved bytes that encoding writes.
  EXPECT_EQ(EncodeSavedGame(*decoded.game), bytes);
}

struct LengthCase {
  std::size_t length;
  bool accepted;
};

void PrintTo(const LengthCase& length, std::ostream* out) { *out << length.length << " bytes"; }

class SavedGameLength : public testing::TestWithParam<LengthCase> {};

// Bytes past the 220th are filled with values that would be refused anywhere in the record.
TEST_P(SavedGameLength, NeedsAllOfTheFirst220BytesAndIgnoresTheRest) {
  std::vector<uint8_t> bytes(GetParam().length, 0xFF);
  const SavedGameBytes fixture = FixtureBytes();
  // A length of 219 takes all but the last cell; 300 takes the whole record and leaves 80 bytes of
  // 0xFF behind it.
  std::copy_n(fixture.begin(), std::min(bytes.size(), fixture.size()), bytes.begin());

  const DecodedSavedGame decoded = DecodeSavedGame(bytes);
  EXPECT_EQ(decoded.game.has_value(), GetParam().accepted);
  if (GetParam().accepted) {
    EXPECT_EQ(*decoded.game, FixtureGame());
  } else {
    EXPECT_EQ(decoded.fault, SavedGameFault::TooShort);
    // For a short record the offset is that of the first missing byte, which equals the length
    // given: 219 bytes lack byte 219.
    EXPECT_EQ(decoded.offset, GetParam().length);
  }
}

INSTANTIATE_TEST_SUITE_P(Lengths, SavedGameLength,
                         testing::Values(LengthCase{0, false}, LengthCase{40, false}, LengthCase{219, false},
                                         LengthCase{220, true}, LengthCase{300, true}),
                         [](const auto& generated) { return "Length" + std::to_string(generated.param.length); });

// One field of the fixture overwritten. The fixture's falling piece is a Z in rotation 1 (cells
// dx 0..1, dy -1..1) and its next piece an O (cells dx 0..1, dy 0..1).
struct FieldCase {
  const char* name;
  std::size_t offset;
  // Written as it stands: one byte for a shape, rotation, colour, reserved byte or cell, four from
  // Int32Bytes for the other fields.
  std::vector<uint8_t> value;
  SavedGameFault fault;  // None: accepted
  // Not looked at when the fault is None. A cell outside the well is reported at the piece's x,
  // even when its y is what was changed.
  std::size_t faultOffset;
};

void PrintTo(const FieldCase& field, std::ostream* out) { *out << field.name; }

class SavedGameField : public testing::TestWithParam<FieldCase> {};

TEST_P(SavedGameField, IsAcceptedOnlyWithinTheRangesTheGameCanPlay) {
  const FieldCase& field = GetParam();
  SavedGameBytes bytes = FixtureBytes();
  std::copy(field.value.begin(), field.value.end(), bytes.begin() + static_cast<std::ptrdiff_t>(field.offset));

  const DecodedSavedGame decoded = DecodeSavedGame(bytes);
  EXPECT_EQ(decoded.fault, field.fault);
  EXPECT_EQ(decoded.game.has_value(), field.fault == SavedGameFault::None);
  if (field.fault != SavedGameFault::None) {
    EXPECT_EQ(decoded.offset, field.faultOffset);
  }
}

using F = SavedGameFault;

// The position limits follow from the cells of each piece. With x 8 the falling piece fills
// columns 8 and 9, the last; x 9 would reach column 10. With y 16 it fills rows 15 to 17, the
// last; y 17 would reach row 18. Cells above the well are allowed as long as the pivot is no
// higher than -1; -2 has its own fault. The INT32 extremes matter because adding a cell's offset
// in 32 bits would overflow, as INT32_MAX plus 1 does.
INSTANTIATE_TEST_SUITE_P(
    Fields, SavedGameField,
    testing::Values(FieldCase{"AnyVersionMajor", 0, Int32Bytes(0xDEADBEEF), F::None, 0},
                    FieldCase{"AnyVersionMinor", 4, Int32Bytes(-7), F::None, 0},
                    FieldCase{"AnyReservedByteOfTheFallingPiece", 27, {0x7F}, F::None, 0},
                    FieldCase{"AnyReservedByteOfTheNextPiece", 39, {0xFF}, F::None, 0},
                    FieldCase{"LevelZero", 8, Int32Bytes(0), F::Level, 8},
                    FieldCase{"LevelOne", 8, Int32Bytes(1), F::None, 0},
                    FieldCase{"LevelTwentyOne", 8, Int32Bytes(21), F::Level, 8},
                    FieldCase{"LevelNegative", 8, Int32Bytes(INT32_MIN), F::Level, 8},
                    FieldCase{"ScoreZero", 12, Int32Bytes(0), F::None, 0},
                    FieldCase{"ScoreMaximum", 12, Int32Bytes(999999), F::None, 0},
                    FieldCase{"ScoreTooHigh", 12, Int32Bytes(1000000), F::Score, 12},
                    FieldCase{"ScoreNegative", 12, Int32Bytes(-1), F::Score, 12},
                    FieldCase{"FallingShapeSeven", 24, {7}, F::Shape, 24},
                    FieldCase{"FallingShapeNegative", 24, {0x80}, F::Shape, 24},
                    FieldCase{"FallingRotationFour", 25, {4}, F::Rotation, 25},
                    FieldCase{"FallingColourFour", 26, {4}, F::Colour, 26},
                    FieldCase{"FallingColourNegative", 26, {0xFF}, F::Colour, 26},
                    FieldCase{"FallingAtLeftEdge", 16, Int32Bytes(0), F::None, 0},
                    FieldCase{"FallingPastLeftEdge", 16, Int32Bytes(-1), F::CellOutsideWell, 16},
                    FieldCase{"FallingAtRightEdge", 16, Int32Bytes(8), F::None, 0},
                    FieldCase{"FallingPastRightEdge", 16, Int32Bytes(9), F::CellOutsideWell, 16},
                    FieldCase{"FallingFarRight", 16, Int32Bytes(INT32_MAX), F::CellOutsideWell, 16},
                    FieldCase{"FallingFarLeft", 16, Int32Bytes(INT32_MIN), F::CellOutsideWell, 16},
                    FieldCase{"FallingOnTheFloor", 20, Int32Bytes(16), F::None, 0},
                    FieldCase{"FallingBelowTheFloor", 20, Int32Bytes(17), F::CellOutsideWell, 16},
                    FieldCase{"FallingFarBelow", 20, Int32Bytes(INT32_MAX), F::CellOutsideWell, 16},
                    FieldCase{"FallingPivotAboveSpawnRow", 20, Int32Bytes(-2), F::PivotAboveSpawn, 20},
                    FieldCase{"FallingFarAbove", 20, Int32Bytes(INT32_MIN), F::PivotAboveSpawn, 20},
                    FieldCase{"NextShapeSeven", 36, {7}, F::Shape, 36},
                    FieldCase{"NextRotationNegative", 37, {0xFF}, F::Rotation, 37},
                    FieldCase{"NextColourFour", 38, {4}, F::Colour, 38},
                    FieldCase{"NextPastRightEdge", 28, Int32Bytes(9), F::CellOutsideWell, 28},
                    FieldCase{"NextPastLeftEdge", 28, Int32Bytes(-1), F::CellOutsideWell, 28},
                    FieldCase{"NextBelowTheFloor", 32, Int32Bytes(17), F::CellOutsideWell, 28},
                    FieldCase{"NextAtSpawnRow", 32, Int32Bytes(-1), F::None, 0},
                    FieldCase{"NextPivotAboveSpawnRow", 32, Int32Bytes(-2), F::PivotAboveSpawn, 32},
                    FieldCase{"FirstCellFive", 40, {5}, F::Cell, 40},
                    FieldCase{"LastCellNegative", 219, {0xFF}, F::Cell, 219},
                    FieldCase{"CellFour", 100, {4}, F::None, 0}),
    [](const auto& generated) { return std::string(generated.param.name); });

TEST(SavedGameRestore, PutsTheGameInPlaceWithLandingAndRequestsCleared) {
  GameFields fields;
  // Each of these starts away from zero, so the zeros checked below can come only from
  // RestoreSavedGame.
  fields.m_landed = 1;
  fields.m_chain = 3;
  fields.m_rotateRequest = 2;
  fields.m_moveRequest = -4;
  fields.m_dropRequest = 1;
  fields.m_stepRequest = 1;
  Board board;

  RestoreSavedGame(FixtureGame(), fields, board);

  // Read back through SavedGameOf, so restoring and collecting must agree on the fields that the
  // comparison covers.
  EXPECT_EQ(SavedGameOf(fields, board), FixtureGame());
  EXPECT_EQ(fields.m_landed, 0);
  EXPECT_EQ(fields.m_chain, 0);
  EXPECT_EQ(fields.m_rotateRequest, 0);
  EXPECT_EQ(fields.m_moveRequest, 0);
  EXPECT_EQ(fields.m_dropRequest, 0);
  EXPECT_EQ(fields.m_stepRequest, 0);
}

}  // namespace

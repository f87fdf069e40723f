/*
 * Converts a game between its working form and the 220-byte record kept on disk. Going out,
 * SavedGameOf gathers the fields and the well and EncodeSavedGame lays them out; coming back,
 * DecodeSavedGame loads and checks the values play depends on before RestoreSavedGame puts them in
 * place. Encoding and restoring check nothing, so decoding is the one gate. A refusal carries a
 * fault and a byte offset, and the error category turns the fault into words.
 */
#include "persist/saved_game.h"

#include <string>

#include "game/shapes.h"
#include "persist/byte_order.h"

namespace {

namespace offset = saved_game_offset;

// Offsets within a 12-byte piece record.
constexpr std::size_t PieceX = 0;
constexpr std::size_t PieceY = 4;
constexpr std::size_t PieceShape = 8;
constexpr std::size_t PieceRotation = 9;
constexpr std::size_t PieceColour = 10;
constexpr std::size_t PieceReserved = 11;

// No game puts a pivot above the spawn row; a far-off row would make a hard drop run for billions
// of moves.
constexpr int32_t HighestPivotRow = SpawnY;

// One value more than a piece's colour can take: with four colours, 4 is accepted in the well but
// refused as a piece's colour.
constexpr int8_t MaxCellValue = ColourCount;

void StorePiece(std::span<uint8_t> bytes, std::size_t at, const Piece& piece) {
  StoreInt32(bytes, at + PieceX, piece.x);
  StoreInt32(bytes, at + PieceY, piece.y);
  StoreInt8(bytes, at + PieceShape, piece.shape);
  StoreInt8(bytes, at + PieceRotation, piece.rotation);
  StoreInt8(bytes, at + PieceColour, piece.colour);
  StoreInt8(bytes, at + PieceReserved, 0);
}

Piece LoadPiece(std::span<const uint8_t> bytes, std::size_t at) {
  Piece piece;
  piece.x = LoadInt32(bytes, at + PieceX);
  piece.y = LoadInt32(bytes, at + PieceY);
  piece.shape = LoadInt8(bytes, at + PieceShape);
  piece.rotation = LoadInt8(bytes, at + PieceRotation);
  piece.colour = LoadInt8(bytes, at + PieceColour);
  return piece;
}

bool InRange(int64_t value, int64_t min, int64_t max) { return value >= min && value <= max; }

// The fault of a piece record at offset at, or None. The cells are only computed once the shape
// and rotation are known to select a ShapeTable entry, and in 64 bits, so that no coordinate
// overflows.
DecodedSavedGame CheckPiece(const Piece& piece, std::size_t at) {
  const auto refuse = [at](SavedGameFault fault, std::size_t field) {
    // The offset counts from the start of the whole record: a bad colour in the next piece gives
    // 28 + 10 = 38.
    return DecodedSavedGame{std::nullopt, fault, at + field};
  };
  if (!InRange(piece.shape, 0, ShapeCount - 1)) return refuse(SavedGameFault::Shape, PieceShape);
  if (!InRange(piece.rotation, 0, RotationCount - 1)) return refuse(SavedGameFault::Rotation, PieceRotation);
  if (!InRange(piece.colour, 0, ColourCount - 1)) return refuse(SavedGameFault::Colour, PieceColour);
  if (piece.y < HighestPivotRow) return refuse(SavedGameFault::PivotAboveSpawn, PieceY);
  for (const CellOffset& cell : ShapeOf(piece).cells) {
    const int64_t column = int64_t{piece.x} + cell.dx;
    const int64_t row = int64_t{piece.y} + cell.dy;
    // A row above the well is no fault, since a piece with its pivot at -1 may have cells there;
    // only the bottom limits rows. With x at 9, a cell whose dx is 1 lands in column 10 and is
    // refused.
    if (!InRange(column, 0, BoardColumns - 1) || row >= BoardRows) {
      // A row too low is reported at the x field as well, the fault covering the position as a
      // whole.
      return refuse(SavedGameFault::CellOutsideWell, PieceX);
    }
  }
  return {};
}

class FaultCategory : public std::error_category {
 public:
  const char* name() const noexcept override { return "dropwheel saved game"; }
  std::string message(int fault) const override {
    return std::string("damaged: bad ") + SavedGameFaultName(static_cast<SavedGameFault>(fault));
  }
};

}  // namespace

const char* SavedGameFaultName(SavedGameFault fault) {
  switch (fault) {
    case SavedGameFault::None: return "nothing";
    case SavedGameFault::TooShort: return "length";
    case SavedGameFault::Level: return "level";
    case SavedGameFault::Score: return "score";
    case SavedGameFault::Shape: return "shape";
    case SavedGameFault::Rotation: return "rotation";
    case SavedGameFault::Colour: return "colour";
    case SavedGameFault::PivotAboveSpawn: return "piece row";
    case SavedGameFault::CellOutsideWell: return "piece position";
    case SavedGameFault::Cell: return "well cell";
  }
  return "field";
}

// Categories are compared by address, so every code made from a fault has to refer to this one
// object; the static is set up once, on first use.
const std::error_category& SavedGameFaultCategory() {
  // Never destroyed: an error may still be described on the way out of the process.
  static const FaultCategory& category = *new FaultCategory;
  return category;
}

// The version words count too: the same position written by two versions compares unequal.
bool SavedGame::operator==(const SavedGame& other) const {
  return versionMajor == other.versionMajor && versionMinor == other.versionMinor && level == other.level &&
         score == other.score && current == other.current && next == other.next && board.cells == other.board.cells;
}

SavedGameBytes EncodeSavedGame(const SavedGame& game) {
  SavedGameBytes bytes{};
  StoreInt32(bytes, offset::VersionMajor, game.versionMajor);
  StoreInt32(bytes, offset::VersionMinor, game.versionMinor);
  StoreInt32(bytes, offset::Level, game.level);
  StoreInt32(bytes, offset::Score, game.score);
  StorePiece(bytes, offset::Current, game.current);
  StorePiece(bytes, offset::Next, game.next);
  for (std::size_t i = 0; i < game.board.cells.size(); ++i) StoreInt8(bytes, offset::Cells + i, game.board.cells[i]);
  return bytes;
}

DecodedSavedGame DecodeSavedGame(std::span<const uint8_t> bytes) {
  // This one check keeps every load below inside the span: the last cell, index 179, is at byte
  // 219.
  if (bytes.size() < SavedGameSize) return {std::nullopt, SavedGameFault::TooShort, bytes.size()};

  SavedGame game;
  game.versionMajor = LoadInt32(bytes, offset::VersionMajor);
  game.versionMinor = LoadInt32(bytes, offset::VersionMinor);
  game.level = LoadInt32(bytes, offset::Level);
  if (!InRange(game.level, 1, MaxLevel)) return {std::nullopt, SavedGameFault::Level, offset::Level};
  game.score = LoadInt32(bytes, offset::Score);
  if (!InRange(game.score, 0, MaxScore)) return {std::nullopt, SavedGameFault::Score, offset::Score};

  game.current = LoadPiece(bytes, offset::Current);
  // The fault decides, not the optional: CheckPiece returns no game even when it finds nothing
  // wrong.
  if (DecodedSavedGame refused = CheckPiece(game.current, offset::Current); refused.fault != SavedGameFault::None) {
    return refused;
  }
  game.next = LoadPiece(bytes, offset::Next);
  if (DecodedSavedGame refused = CheckPiece(game.next, offset::Next); refused.fault != SavedGameFault::None) {
    return refused;
  }

  for (std::size_t i = 0; i < game.board.cells.size(); ++i) {
    const int8_t cell = LoadInt8(bytes, offset::Cells + i);
    if (!InRange(cell, 0, MaxCellValue)) return {std::nullopt, SavedGameFault::Cell, offset::Cells + i};
    game.board.cells[i] = cell;
  }
  return {game, SavedGameFault::None, 0};
}

// The version words keep their defaults, so the record carries the running program's version even
// when the game was resumed from another's. The well already contains the current piece, so both
// have to be taken at the same moment.
SavedGame SavedGameOf(const GameFields& fields, const Board& board) {
  SavedGame game;
  game.level = fields.m_level;
  game.score = fields.m_score;
  game.current = fields.m_current;
  game.next = fields.m_next;
  game.board = board;
  return game;
}

void RestoreSavedGame(const SavedGame& game, GameFields& fields, Board& board) {
  fields.m_level = game.level;
  fields.m_score = game.score;
  fields.m_current = game.current;
  fields.m_next = game.next;
  // These are not in the record, so they are cleared here; otherwise the game being replaced would
  // pass its own on to the restored one.
  fields.m_landed = 0;
  fields.m_chain = 0;
  fields.ClearRequests();
  board = game.board;
}

/*
 * Writes the game as JSON by streaming literal keys between the values, so a new field must bring
 * its own comma and quotes. The fields, state and wheel come from the caller, but the tick
 * counter, tilt level and board are read from globals, so the line is consistent only if all are
 * current at the call.
 */
#include "tools/dropwheel-sim/dump.h"

#include <ostream>

#include "game/board.h"
#include "game/game_state.h"

namespace {

void WritePiece(std::ostream& out, const Piece& piece) {
  // A stream writes byte-sized integers as characters; int{} makes them print as numbers.
  out << '[' << piece.x << ',' << piece.y << ',' << int{piece.shape} << ',' << int{piece.rotation} << ','
      << int{piece.colour} << ']';
}

// Only 0 to 9 give a dot or a digit; 10 would come out as a colon.
char CellCharacter(int8_t value) { return value == 0 ? '.' : static_cast<char>('0' + value); }

}  // namespace

void WriteDump(std::ostream& out, const GameFields& game, int32_t state, const WheelState& wheel) {
  out << "{\"tick\":" << g_tickCounter << ",\"state\":\"" << GameStateName(state) << "\",\"score\":" << game.m_score
      << ",\"level\":" << game.m_level << ",\"landed\":" << game.m_landed << ",\"chain\":" << game.m_chain
      << ",\"current\":";
  WritePiece(out, game.m_current);
  out << ",\"next\":";
  WritePiece(out, game.m_next);
  out << ",\"rotateRequest\":" << game.m_rotateRequest << ",\"moveRequest\":" << game.m_moveRequest
      << ",\"dropRequest\":" << game.m_dropRequest << ",\"stepRequest\":" << game.m_stepRequest
      << ",\"wheelAngle\":" << wheel.m_nWheelAngle << ",\"wheelRestart\":" << wheel.m_bWheelRestart
      << ",\"tiltLevel\":" << g_lastTiltLevel << ",\"board\":[";
  for (int row = 0; row < BoardRows; ++row) {
    // Every row after the first brings the comma that separates it from the one before.
    out << (row == 0 ? "\"" : ",\"");
    for (int column = 0; column < BoardColumns; ++column) out << CellCharacter(g_board.At(column, row));
    out << '"';
  }
  out << "]}\n";
}

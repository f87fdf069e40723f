// The right stick as a dial: one step per 30 degrees of turn round the centre, clockwise positive,
// and only while the stick is pushed out far enough.
#include "device-libs/nav/stick_dial.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "case_name.h"
#include "tests/support/stick_position.h"

namespace {

// Where the stick goes, as StickAt takes it.
struct Position {
  double degrees;
  double radius;
};

struct Move {
  Position to;
  int steps;  // what this move yields
};

struct DialCase {
  std::string name;
  std::vector<Move> moves;
};

int MoveTo(StickDial& dial, Position position) {
  const StickPosition stick = StickAt(position.degrees, position.radius);
  return dial.Move(stick.x, stick.y);
}

std::vector<Move> Sweep(double from, double to, double by, double radius, std::initializer_list<int> stepsAt) {
  std::vector<Move> moves;
  std::vector<int> steps(stepsAt);
  const int count = static_cast<int>(std::lround((to - from) / by));
  for (int i = 0; i <= count; ++i) moves.push_back({{from + i * by, radius}, steps[i]});
  return moves;
}

class StickDialTest : public testing::TestWithParam<DialCase> {};

TEST_P(StickDialTest, YieldsOneStepPerThirtyDegrees) {
  StickDial dial;
  for (std::size_t i = 0; i < GetParam().moves.size(); ++i) {
    const Move& move = GetParam().moves[i];
    EXPECT_EQ(MoveTo(dial, move.to), move.steps)
        << "move " << i << " to " << move.to.degrees << " degrees at " << move.to.radius;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Turns, StickDialTest,
    testing::Values(
        // Taking hold makes no step; from there every 30 degrees clockwise is +1.
        // (Moves that never land on a multiple of 30, where a stick's whole-number axes make it
        // a matter of rounding which side the angle falls.)
        DialCase{"ClockwiseInSmallMoves", Sweep(0, 96, 8, 0.9, {0, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1})},
        DialCase{"CounterClockwiseInSmallMoves", Sweep(0, -96, -8, 0.9, {0, 0, 0, 0, -1, 0, 0, 0, -1, 0, 0, 0, -1})},
        // Across the left of the dial, where the angle wraps from 180 to -180.
        DialCase{"ClockwiseAcrossTheLeft",
                 {{{170, 0.9}, 0}, {{190, 0.9}, 0}, {{201, 0.9}, 1}, {{229, 0.9}, 0}, {{231, 0.9}, 1}}},
        DialCase{"CounterClockwiseAcrossTheLeft", {{{-170, 0.9}, 0}, {{-199, 0.9}, 0}, {{-201, 0.9}, -1}}},
        // A quick flick between two events still counts every 30 degrees it covered.
        DialCase{"OneLargeMove", {{{-90, 1.0}, 0}, {{5, 1.0}, 3}, {{-91, 1.0}, -3}}},
        DialCase{"BackAndForthWithinOneStep", {{{0, 0.9}, 0}, {{25, 0.9}, 0}, {{-25, 0.9}, 0}, {{20, 0.9}, 0}}},
        // A stick near its centre is not a dial, however far it goes round.
        DialCase{"TurnedNearTheCentre",
                 Sweep(0, 360, 20, 0.45, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0})},
        // Between letting go (0.35) and taking hold (0.5) the dial keeps its state.
        DialCase{"HeldWhileBetweenTheRadii", {{{0, 0.9}, 0}, {{20, 0.4}, 0}, {{31, 0.4}, 1}, {{62, 0.36}, 1}}},
        // Let go, the turn made so far is forgotten: the next hold starts from where it is.
        DialCase{"LetGoForgetsThePartialTurn",
                 {{{0, 0.9}, 0}, {{25, 0.9}, 0}, {{25, 0.1}, 0}, {{90, 0.9}, 0}, {{115, 0.9}, 0}, {{121, 0.9}, 1}}},
        // Pushed straight out and back again in many directions: nothing.
        DialCase{"PushedOutAndBack",
                 {{{0, 1.0}, 0}, {{0, 0}, 0}, {{90, 1.0}, 0}, {{0, 0}, 0}, {{180, 1.0}, 0}, {{0, 0}, 0}}}),
    CaseName());

}  // namespace

"""Edge cases of the rules, each a script with expectations about what the player prints.

Every case returns (options, script lines, expect). The runner first requires the player and the
model to agree on the script, then calls expect(outcome, run) on the player's outcome; `run(options,
lines)` plays another script on the player. expect returns None or what is wrong. The expectations
are read off the rules, so a case also fails when player and model agree on something wrong.
"""

import json
import os
import tempfile

from game import OVER, RUNNING
from player import Options
from rules import SHAPES, WIDTH, Board, Piece
from saved_game import SavedGame
from script_gen import Generator

CLOCK_BEFORE_WRAP = 2 ** 32 - 6
_SAVED_GAMES = tempfile.TemporaryDirectory(prefix="dropwheel-model-")


class Dumps:
    """The parsed dumps of an outcome, with a compact way to test their fields."""

    def __init__(self, outcome):
        self.items = [json.loads(line) for line in outcome.dumps]

    def __getitem__(self, index):
        return self.items[index]

    def __len__(self):
        return len(self.items)

    def mismatch(self, index, **fields):
        if index >= len(self.items):
            return "dump %d missing (%d printed)" % (index + 1, len(self.items))
        for name, want in fields.items():
            if self.items[index][name] != want:
                return "dump %d: %s is %s, expected %s" % (index + 1, name,
                                                          self.items[index][name], want)
        return None


def first_problem(*problems):
    return next((p for p in problems if p), None)


def full_rows(dump):
    return sum(1 for row in dump["board"] if "." not in row)


def steering(seed, options, **reward):
    """A generator that only steers pieces when asked and dumps only when told to."""
    generator = Generator(seed, options, **reward)
    generator.careless = False
    generator.hard_drops = 1.0
    generator.dump_rate = 0.0
    return generator


def dumped(generator):
    """Dumps and returns the index of the dump just written."""
    generator.emit("dump")
    return generator.writer.lines.count("dump") - 1


def saved_file(name, level, score, current, next_piece, full_rows_but_column_0=()):
    """A saved-game file holding this game, with the current piece written into the well."""
    board = Board()
    for y in full_rows_but_column_0:
        board.cells[WIDTH * y + 1:WIDTH * (y + 1)] = [1 + x % 4 for x in range(1, WIDTH)]
    board.place(current)
    path = os.path.join(_SAVED_GAMES.name, name)
    with open(path, "wb") as file:
        file.write(SavedGame(level, score, current, next_piece, board.cells).encode())
    return path


# --- turning and sliding ----------------------------------------------------------------------

def case_three_turns_take_three_ticks():
    lines = ["new", "tick", "key up", "key up", "key up", "dump"]
    lines += ["tick", "dump"] * 3
    lines += ["key left", "key left", "key right", "dump", "tick", "dump"]
    lines += ["key right", "key right", "key right", "tick", "dump"]

    def expect(outcome, run):
        d = Dumps(outcome)
        start = d[0]["current"]
        turns = [d.mismatch(i, rotateRequest=3 - i) for i in range(4)]
        turned = [None if d[i]["current"][3] == (start[3] + i) % 4 else
                  "dump %d: rotation %d after %d turns" % (i + 1, d[i]["current"][3], i)
                  for i in range(4)]
        x = start[0]
        return first_problem(*turns, *turned, d.mismatch(4, moveRequest=-1),
                             d.mismatch(5, moveRequest=0),
                             None if d[5]["current"][0] == x - 1 else "one step left expected",
                             d.mismatch(6, moveRequest=0),
                             None if d[6]["current"][0] == x + 2 else "three steps right expected")
    return Options(clock=0), lines, expect


def case_down_while_a_drop_is_pending():
    lines = ["new", "tick", "key enter", "key down", "tick", "dump", "tick", "dump", "tick", "dump"]

    def expect(outcome, run):
        d = Dumps(outcome)
        return first_problem(d.mismatch(0, landed=1, stepRequest=1, dropRequest=0),
                             d.mismatch(1, landed=0, stepRequest=1, current=d[0]["next"]),
                             d.mismatch(2, stepRequest=0),
                             None if d[2]["current"][1] == d[1]["current"][1] + 1 else
                             "the pending step down should move the next piece down")
    return Options(clock=7), lines, expect


def case_first_step_on_a_gravity_tick():
    lines = ["tick 24", "new", "tick", "dump", "tick 23", "new", "tick", "dump", "tick", "dump"]

    def expect(outcome, run):
        d = Dumps(outcome)
        return first_problem(d.mismatch(0, tick=25, state="GAME_RUNNING"),
                             None if d[0]["current"][1] == 0 else "no step on tick 25",
                             d.mismatch(1, tick=49),
                             None if d[1]["current"][1] == -1 else "a step on tick 49",
                             None if d[2]["current"][1] == 0 else "no step on tick 50")
    return Options(clock=3), lines, expect


def case_gravity_at_every_starting_level():
    """Each starting level, from a new game on: its level shown, and a step down on every tick whose
    counter is a multiple of 26 - level."""
    lines = []
    for level in range(1, 21):
        lines += ["level %d" % level, "new"] + ["tick", "dump"] * 52

    def expect(outcome, run):
        d = Dumps(outcome)
        if len(d) != 20 * 52:
            return "%d dumps, expected %d" % (len(d), 20 * 52)
        for level in range(1, 21):
            first = (level - 1) * 52
            if d[first]["level"] != level:
                return "a game started at level %d shows level %d" % (level, d[first]["level"])
            falls = [d[i]["tick"] for i in range(first + 1, first + 52)
                     if d[i]["current"][1] == d[i - 1]["current"][1] + 1]
            wanted = [d[i]["tick"] for i in range(first + 1, first + 52) if d[i]["tick"] % (26 - level) == 0]
            if falls != wanted:
                return "at level %d the piece fell on ticks %s, expected %s" % (level, falls, wanted)
        return None
    return Options(clock=99), lines, expect


# --- landing, rows and score ------------------------------------------------------------------

def case_two_full_rows_take_two_ticks():
    generator = steering(11, Options(clock=1234),
                         reward=lambda rows: {0: 0, 1: -4}.get(rows, 10 * rows))
    generator.emit("new")
    generator.emit("tick")
    game = generator.game
    while not (game.landed and len(game.board.full_rows()) >= 2):
        if game.state != RUNNING:
            raise RuntimeError("the game ended before two rows were full at once")
        if game.landed:
            generator.emit("tick")
        else:
            generator.steer_piece()
    first = dumped(generator)
    rows = len(game.board.full_rows())
    for _ in range(rows + 1):
        generator.emit("tick")
        generator.emit("dump")

    def expect(outcome, run):
        d = Dumps(outcome)
        if full_rows(d[first]) != rows:
            return "dump %d should show %d full rows" % (first + 1, rows)
        score = d[first]["score"]
        problems = [d.mismatch(first, landed=1, chain=0)]
        for chain in range(1, rows + 1):
            score += 10 * d[first + chain - 1]["level"] * chain
            problems.append(d.mismatch(first + chain, landed=1, chain=chain, score=score))
            problems.append(None if full_rows(d[first + chain]) == rows - chain else
                            "dump %d: one row per tick" % (first + chain + 1))
        problems.append(d.mismatch(first + rows + 1, landed=0, chain=0, score=score,
                                   current=d[first]["next"]))
        return first_problem(*problems)
    return generator.options, generator.writer.lines, expect


def case_score_of_exactly_500_keeps_level_1():
    generator = steering(5, Options(clock=99), reward=lambda rows: {0: 0, 1: 1}.get(rows, -20))
    generator.emit("new")
    generator.emit("tick")
    game = generator.game
    marks = {}
    while 510 not in marks:
        if game.state != RUNNING or game.score > 510:
            break
        if game.landed:
            before = game.score
            generator.emit("tick")
            if game.score != before:
                marks[game.score] = dumped(generator)
        else:
            generator.steer_piece()
    if not {490, 500, 510} <= set(marks):
        raise RuntimeError("the game did not score 490, 500 and 510 one row at a time")

    def expect(outcome, run):
        d = Dumps(outcome)
        return first_problem(d.mismatch(marks[490], score=490, level=1),
                             d.mismatch(marks[500], score=500, level=1),
                             d.mismatch(marks[510], score=510, level=2))
    return generator.options, generator.writer.lines, expect


def case_game_over_on_a_blocked_entry():
    generator = steering(3, Options(clock=42))
    generator.emit("new")
    generator.emit("tick")
    game = generator.game
    while game.state == RUNNING:
        generator.emit("dump")
        generator.emit("tick" if game.landed else "key enter")
        if not game.landed:
            generator.emit("tick")
    last = dumped(generator)
    if game.state != OVER:
        raise RuntimeError("the game did not end")
    generator.emit("key enter")
    generator.emit("key left")
    generator.emit("tick 10")
    generator.emit("dump")
    generator.emit("new no")
    generator.emit("dump")
    generator.emit("tick")
    generator.emit("dump")

    def expect(outcome, run):
        d = Dumps(outcome)
        before, after = d[last - 1], d[last]
        nx, ny, shape, rotation = before["next"][:4]
        blocked = any(y >= 0 and before["board"][y][x] != "."
                      for x, y in ((nx + dx, ny + dy) for dx, dy in SHAPES[shape][rotation]))
        unchanged = {k: before[k] for k in ("board", "current", "next", "score")}
        return first_problem(
            None if blocked else "the next piece was not blocked before the end",
            d.mismatch(last - 1, landed=1, state="GAME_RUNNING"),
            d.mismatch(last, state="GAME_OVER", landed=0, chain=0, **unchanged),
            d.mismatch(last + 1, state="GAME_OVER", dropRequest=0, moveRequest=0,
                       board=after["board"], tick=after["tick"] + 10),
            d.mismatch(last + 2, state="GAME_NEW"),
            d.mismatch(last + 3, state="GAME_RUNNING", score=0, level=1))
    return generator.options, generator.writer.lines, expect


def case_level_stops_at_20():
    # Once the pace is high, only several rows at once are welcome: their last rows can pass two
    # level marks in one landing, so that the closing tick, which scores nothing, gains a level.
    several_rows = {0: 0, 1: -8, 2: -6, 3: 5, 4: 30}.get
    generator = steering(4, Options(size=(640, 480), clock=555))
    generator.emit("new")
    generator.emit("tick")
    game = generator.game
    while game.level < 20 or game.score <= 20 * 500 + 1000:
        if game.state != RUNNING:
            raise RuntimeError("the game ended at level %d" % game.level)
        if game.level >= 15:
            generator.reward = several_rows
        if game.landed:
            generator.emit("tick")
            generator.emit("dump")
        else:
            generator.steer_piece()

    def expect(outcome, run):
        d = Dumps(outcome)
        # A dump follows every tick that can score, and every such tick tests for a level.
        closing_tick_levels = 0
        for before, after in zip(d.items, d.items[1:]):
            level = after["level"]
            if not before["level"] <= level <= min(before["level"] + 1, 20):
                return "level went from %d to %d" % (before["level"], level)
            if level == before["level"] < 20 and after["score"] > 500 * level:
                return "score %d at level %d without a level up" % (after["score"], level)
            if level > before["level"] and after["score"] == before["score"]:
                closing_tick_levels += 1
        return first_problem(
            None if closing_tick_levels else "no level was gained on a tick without points",
            d.mismatch(len(d) - 1, level=20))
    return generator.options, generator.writer.lines, expect


def case_score_stops_at_999999():
    upright_bar, square = Piece(0, 1, 0, 0, 3), Piece(4, -1, 6, 0, 2)
    path = saved_file("cap.dat", 20, 999500, upright_bar, square, range(14, 18))
    lines = ["tick", "key enter", "key enter", "tick", "dump"] + ["tick", "dump"] * 5
    scores = [999500, 999700, 999999, 999999, 999999, 999999]

    def expect(outcome, run):
        d = Dumps(outcome)
        return first_problem(d.mismatch(0, landed=1, current=[0, 15, 0, 0, 3]),
                             *(d.mismatch(i, score=score, level=20, chain=i % 5)
                               for i, score in enumerate(scores)),
                             d.mismatch(5, landed=0, current=square.as_list()))
    return Options(load=path), lines, expect


# --- states, focus and New ---------------------------------------------------------------------

def case_pause_and_resume():
    lines = ["new", "tick", "focus off", "tick", "dump", "key enter", "dump", "tick", "dump",
             "focus on", "key left", "key enter", "dump", "key enter", "dump", "tick", "dump"]

    def expect(outcome, run):
        d = Dumps(outcome)
        return first_problem(d.mismatch(0, state="GAME_PAUSED"),
                             d.mismatch(1, state="GAME_RUNNING", dropRequest=0),
                             d.mismatch(2, state="GAME_PAUSED"),
                             d.mismatch(3, state="GAME_RUNNING", dropRequest=0, moveRequest=0),
                             d.mismatch(4, dropRequest=1),
                             d.mismatch(5, landed=1, dropRequest=0))
    return Options(clock=77), lines, expect


def case_a_new_game_starts_even_without_focus():
    lines = ["focus off", "new", "tick", "dump", "tick", "dump"]

    def expect(outcome, run):
        d = Dumps(outcome)
        return first_problem(d.mismatch(0, state="GAME_RUNNING"), d.mismatch(1, state="GAME_PAUSED"))
    return Options(), lines, expect


def case_a_restored_game_waits_for_enter():
    piece, next_piece = Piece(4, 5, 3, 0, 1), Piece(4, -1, 4, 1, 0)
    path = saved_file("restored.dat", 3, 1234, piece, next_piece, (16, 17))
    lines = ["dump", "key left", "key up", "key enter", "wheel 2", "dump", "tick", "dump",
             "key enter", "tick", "dump"]

    def expect(outcome, run):
        d = Dumps(outcome)
        restored = dict(score=1234, level=3, landed=0, chain=0, current=piece.as_list(),
                        next=next_piece.as_list())
        fresh_start = Dumps(run(Options(load=path), ["new no", "dump"]))
        return first_problem(
            d.mismatch(0, state="GAME_RESUMABLE", rotateRequest=0, moveRequest=0, **restored),
            None if d[0]["board"][4:6] == ["....2.....", "...222...."] and
            d[0]["board"][17] == ".234123412" else "the well was not restored",
            d.mismatch(1, state="GAME_RESUMABLE", moveRequest=0, dropRequest=0, wheelAngle=60),
            d.mismatch(2, state="GAME_PAUSED", rotateRequest=1, **restored),
            d.mismatch(3, state="GAME_RUNNING", rotateRequest=0),
            None if d[3]["current"][3] == 1 else "the turn asked for while paused was not made",
            fresh_start.mismatch(0, state="GAME_NEW"))
    return Options(devices=True, load=path), lines, expect


def case_keys_ignored_outside_a_running_game():
    keys = ["key left", "key right", "key down", "key up", "key enter"]
    lines = keys + ["dump", "new"] + keys + ["dump", "tick", "new no"] + keys[:4] + ["dump"]
    idle = dict(rotateRequest=0, moveRequest=0, dropRequest=0, stepRequest=0)

    def expect(outcome, run):
        d = Dumps(outcome)
        return first_problem(d.mismatch(0, state="GAME_IDLE", **idle),
                             d.mismatch(1, state="GAME_NEW", **idle),
                             d.mismatch(2, state="GAME_PAUSED", **idle))
    return Options(), lines, expect


def case_new_asks_only_over_a_game():
    lines = ["new no", "dump", "new", "dump", "tick", "new no", "dump", "key enter", "dump",
             "tick 30", "new yes", "dump", "tick", "dump"]

    def expect(outcome, run):
        d = Dumps(outcome)
        return first_problem(d.mismatch(0, state="GAME_NEW"), d.mismatch(1, state="GAME_NEW"),
                             d.mismatch(2, state="GAME_PAUSED"), d.mismatch(3, state="GAME_RUNNING"),
                             d.mismatch(4, state="GAME_NEW"),
                             d.mismatch(5, state="GAME_RUNNING", score=0, tick=32))
    return Options(clock=500), lines, expect


def case_new_reseeds_from_the_wrapped_clock():
    lines = ["tick", "new", "tick", "dump"]

    def expect(outcome, run):
        fresh = Dumps(run(Options(clock=CLOCK_BEFORE_WRAP + 25 - 2 ** 32), ["new", "tick", "dump"]))
        d = Dumps(outcome)
        return d.mismatch(0, current=fresh[0]["current"], next=fresh[0]["next"])
    return Options(clock=CLOCK_BEFORE_WRAP), lines, expect


# --- wheel and tilt ----------------------------------------------------------------------------

def case_wheel_accumulates_and_hands_over():
    lines = ["wheel 7", "dump", "tick", "dump", "wheel 3", "dump", "tick", "dump", "wheel -1",
             "dump", "new", "tick", "dump", "wheel 3", "tick", "dump", "wheel 1", "dump",
             "wheel -9", "dump"]

    def expect(outcome, run):
        d = Dumps(outcome)
        return first_problem(d.mismatch(0, wheelAngle=180, wheelRestart=0, rotateRequest=0),
                             d.mismatch(1, wheelAngle=180, wheelRestart=1, rotateRequest=3),
                             d.mismatch(2, wheelAngle=90, wheelRestart=0),
                             d.mismatch(3, wheelAngle=90, wheelRestart=1, rotateRequest=3),
                             d.mismatch(4, wheelAngle=-30, wheelRestart=0),
                             d.mismatch(6, wheelAngle=90, wheelRestart=1, rotateRequest=0),
                             None if d[6]["current"][3] == (d[5]["current"][3] + 1) % 4 else
                             "three wheel steps should turn the piece once",
                             d.mismatch(7, wheelAngle=30, wheelRestart=0),
                             d.mismatch(8, wheelAngle=-180))
    return Options(devices=True, clock=31), lines, expect


def case_tilt_steps_only_further_out():
    readings = [50, 150, 250, 120, 0, 130, -20, -110, 200, 100, 0, 150, 250]
    lines, tick = [], 0
    for reading in readings:
        if (tick + 1) % 5 == 0:
            lines.append("tick")  # every fifth tick reads nothing
            tick += 1
        lines += ["tilt %d 0" % reading, "tick", "dump"]
        tick += 1
    moves = [0, 1, 2, 2, 2, 2, 2, 1, 2, 2, 2, 2, 3]
    levels = [0, 1, 2, 1, 1, 1, 1, -1, 2, 1, 1, 1, 2]

    def expect(outcome, run):
        d = Dumps(outcome)
        return first_problem(*(d.mismatch(i, moveRequest=m, tiltLevel=g)
                               for i, (m, g) in enumerate(zip(moves, levels))))
    return Options(devices=True), lines, expect


def case_tilt_axis_follows_the_next_frame():
    lines = ["tilt -900 250", "tick", "dump", "size 480 588", "tilt -500 350", "tick", "dump",
             "tick 3", "tilt 450 -800", "tick", "dump"]

    def expect(outcome, run):
        d = Dumps(outcome)
        return first_problem(d.mismatch(0, moveRequest=1, tiltLevel=2),
                             d.mismatch(1, moveRequest=2, tiltLevel=3),
                             d.mismatch(2, tick=6, moveRequest=3, tiltLevel=4))
    return Options(devices=True, size=(640, 480)), lines, expect


def case_no_tilt_or_wheel_without_devices():
    lines = ["tilt 900 900", "wheel 4", "tick 4", "dump"]

    def expect(outcome, run):
        return Dumps(outcome).mismatch(0, moveRequest=0, rotateRequest=0, tiltLevel=0,
                                       wheelAngle=120, wheelRestart=0)
    return Options(), lines, expect


# --- the script itself -------------------------------------------------------------------------

BAD_LINES = ("tick 0", "tick -3", "tick x", "tick 1 2", "wheel 0", "wheel", "tilt 32768 0",
             "tilt 0 -32769", "tilt 1", "key jump", "key", "focus", "focus maybe", "new maybe",
             "jump", "dump extra", "size -1 10", "size 10 32768", "size 10", "level 0", "level 21", "level")


def case_bad_lines_stop_the_script():
    def expect(outcome, run):
        if outcome.status != 0 or len(outcome.dumps) != 1:
            return "the extreme tilt readings should have been accepted"
        for bad in BAD_LINES:
            result = run(Options(), ["dump", "# note", "", bad, "dump"])
            if result.status != 2 or len(result.dumps) != 1:
                return "%r: exit %d with %d dumps" % (bad, result.status, len(result.dumps))
        return None
    return Options(), ["tilt 32767 -32768", "tilt -32768 32767", "dump"], expect


CASES = (case_three_turns_take_three_ticks, case_down_while_a_drop_is_pending,
         case_first_step_on_a_gravity_tick, case_gravity_at_every_starting_level, case_two_full_rows_take_two_ticks,
         case_score_of_exactly_500_keeps_level_1, case_game_over_on_a_blocked_entry,
         case_level_stops_at_20, case_score_stops_at_999999, case_pause_and_resume,
         case_a_restored_game_waits_for_enter, case_a_new_game_starts_even_without_focus,
         case_keys_ignored_outside_a_running_game, case_new_asks_only_over_a_game,
         case_new_reseeds_from_the_wrapped_clock, case_wheel_accumulates_and_hands_over,
         case_tilt_steps_only_further_out, case_tilt_axis_follows_the_next_frame,
         case_no_tilt_or_wheel_without_devices, case_bad_lines_stop_the_script)

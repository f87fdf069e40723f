"""Random scripts for the headless player, from a seed.

The generator plays along on a model game while it writes, so that it can steer: most pieces are
placed where they clear rows (so games climb levels and build chains), while the rest of the time
it presses keys at random, turns the wheel, tilts, loses the focus, asks for new games, turns the
screen and lets pieces pile up to the end of the game.
"""

import random

from game import IDLE, NEW, OVER, PAUSED, RUNNING
from placement import best_placement, rows_reward
from player import Options, apply, new_game, parse_line
from rules import SHAPES

SIZES = ((480, 588), (240, 320), (458, 600), (640, 480), (588, 480), (500, 500), (320, 240))
MAX_TILT_LEVEL = 327


class ScriptWriter:
    """Script lines written so far, and the model game that has followed them."""

    def __init__(self, options):
        self.game = new_game(options)
        self.lines = []
        self.dumps = []

    def emit(self, line):
        self.lines.append(line)
        command = parse_line(line)
        if command is not None:
            apply(self.game, command, self.dumps)


class Generator:
    def __init__(self, seed, options=None, reward=rows_reward):
        self.rng = random.Random(seed)
        rng = self.rng
        clock = rng.choice((0, rng.randrange(2 ** 32), 2 ** 32 - rng.randrange(1, 4000)))
        self.options = options or Options(rng.random() < 0.6, rng.choice(SIZES), clock)
        self.reward = reward
        self.dump_rate = 1.0
        self.tick_budget = rng.choice((300, 1500, 4000, 8000))
        self.careless = rng.random() < 0.2
        # A calm script mostly just plays well, so that its games last long enough to climb levels.
        self.calm = not self.careless and rng.random() < 0.15
        self.line_budget = 4000
        self.hard_drops = 0.6
        if self.calm:
            self.tick_budget, self.line_budget, self.hard_drops = 12000, 5000, 0.9
        self.writer = ScriptWriter(self.options)

    @property
    def game(self):
        return self.writer.game

    def emit(self, line):
        self.writer.emit(line)

    def maybe_dump(self, chance=0.3):
        if self.rng.random() < chance * self.dump_rate:
            self.emit("dump")

    def script(self):
        while self.game.tick_counter < self.tick_budget and len(self.writer.lines) < self.line_budget:
            self.episode()
        self.emit("dump")
        return self.writer.lines

    def episode(self):
        rng, state = self.rng, self.game.state
        if state in (IDLE, OVER):
            choices = ((self.new_command, 6), (self.chaos, 2), (self.long_run, 1))
        elif state == PAUSED:
            choices = ((self.resume, 6), (self.chaos, 2), (self.new_command, 0 if self.calm else 2))
        elif state == NEW:
            choices = ((self.chaos, 1),)
        elif self.game.landed:
            choices = ((self.clear_rows, 1),)
        elif self.calm:
            choices = ((self.steer_piece, 200), (self.chaos, 2), (self.lose_focus, 1),
                       (self.turn_screen, 1))
        else:
            choices = ((self.steer_piece, 40), (self.chaos, 6), (self.press_against_wall, 3),
                       (self.long_run, 1), (self.lose_focus, 2), (self.new_command, 1),
                       (self.turn_screen, 2))
        episodes, weights = zip(*choices)
        rng.choices(episodes, weights)[0]()

    # --- episodes ----------------------------------------------------------------------------

    def new_command(self):
        self.emit(self.rng.choice(("new", "new yes", "new no", "new")))
        self.maybe_dump(0.5)
        self.emit("tick %d" % self.rng.choice((1, 1, 2, 7)))
        self.maybe_dump(0.5)

    def chaos(self):
        rng = self.rng
        for _ in range(rng.randint(1, 6)):
            kind = rng.randrange(7)
            if kind == 0:
                self.emit("key " + rng.choice(("left", "right", "down", "up", "enter")))
            elif kind == 1:
                self.emit("wheel %d" % rng.choice((-8, -3, -2, -1, 1, 2, 3, 4, 7)))
            elif kind == 2:
                self.emit("tilt %d %d" % (self.tilt_reading(), self.tilt_reading()))
            elif kind == 3:
                self.emit("tick %d" % rng.randint(1, 30))
            elif kind == 4:
                self.emit("size %d %d" % rng.choice(SIZES))
            elif kind == 5:
                self.emit(rng.choice(("", "# a note", "#tick")))
            else:
                self.emit("dump")

    def tilt_reading(self):
        rng = self.rng
        if rng.random() < 0.7:
            return rng.randint(-450, 450)
        return rng.choice((-32768, 32767, -99, 99, 100, -100, rng.randint(-32768, 32767)))

    def long_run(self):
        self.emit("tick %d" % self.rng.randint(50, 1500))
        self.emit("dump")

    def lose_focus(self):
        rng = self.rng
        self.emit("focus off")
        self.emit("tick %d" % rng.randint(1, 12))
        self.maybe_dump(0.5)
        if rng.random() < 0.4:
            self.emit("key enter")
            self.maybe_dump(0.5)
            self.emit("tick")
            self.maybe_dump(0.5)
        self.emit("focus on")
        self.maybe_dump(0.3)

    def resume(self):
        if self.rng.random() < 0.2:
            self.emit("tick %d" % self.rng.randint(1, 15))
        self.emit("key enter")
        self.maybe_dump(0.5)

    def turn_screen(self):
        self.emit("size %d %d" % self.rng.choice(SIZES))
        self.maybe_dump(0.3)

    def press_against_wall(self):
        rng = self.rng
        side = rng.choice(("left", "right"))
        for _ in range(rng.randint(3, 8)):
            self.emit("key " + side)
        for _ in range(rng.randint(1, 3)):
            self.emit("key up")
        if self.options.devices and rng.random() < 0.5:
            self.emit("wheel %d" % rng.choice((-2, 2, -4)))
        self.emit("tick %d" % rng.randint(1, 4))
        self.maybe_dump(0.5)

    def clear_rows(self):
        self.emit("tick")
        self.maybe_dump(0.5)

    # --- steering one piece to its place ------------------------------------------------------

    def playing(self):
        return self.game.state == RUNNING and not self.game.landed

    def steer_piece(self):
        rng, game = self.rng, self.game
        if self.careless and rng.random() < 0.7:
            target = (rng.randrange(4), rng.randint(0, 9))
        else:
            target = best_placement(game.board, game.current, rng, self.reward)
        if target is None:
            self.chaos()
            return
        self.turn_to(target[0])
        self.slide_to(target[1])
        self.let_fall()

    def same_cells(self, rotation):
        shape = SHAPES[self.game.current.shape]
        return shape[rotation] == shape[self.game.current.rotation]

    def turn_to(self, rotation):
        rng, game = self.rng, self.game
        for _ in range(8):
            if not self.playing() or self.same_cells(rotation):
                return
            if game.rotate_request == 0:
                shape = SHAPES[game.current.shape]
                quarter_turns = min((r - game.current.rotation) % 4 for r in range(4)
                                    if shape[r] == shape[rotation])
                if self.options.devices and rng.random() < 0.5:
                    self.emit("wheel %d" % (-2 if quarter_turns == 3 else 2 * quarter_turns))
                else:
                    for _ in range(quarter_turns):
                        self.emit("key up")
            self.emit("tick %d" % rng.choice((1, 1, 2, 3)))
            self.maybe_dump(0.2)

    def slide_to(self, column):
        rng, game = self.rng, self.game
        for _ in range(6):
            if not self.playing() or game.current.x == column:
                return
            steps = column - game.current.x - game.move_request
            direction = 1 if steps > 0 else -1
            if steps and self.options.devices and rng.random() < 0.5 and self.tilt_towards(direction):
                self.emit("tick")
                continue
            for _ in range(abs(steps)):
                self.emit("key " + ("right" if direction > 0 else "left"))
            if rng.random() < 0.2:
                self.emit("key left")
                self.emit("key right")
            self.emit("tick")
            self.maybe_dump(0.2)

    def tilt_towards(self, direction):
        """Tilt one level further out than the stored one, so the next reading asks for one step."""
        game, rng = self.game, self.rng
        level = max(game.last_tilt_level * direction, 0) + 1
        if level > MAX_TILT_LEVEL:
            return False
        reading = direction * (level * 100 + rng.randrange(100))
        other = self.tilt_reading()
        self.emit("tilt %d %d" % ((other, reading) if game.landscape else (reading, other)))
        return True

    def let_fall(self):
        rng, game = self.rng, self.game
        how = rng.random()
        for _ in range(40):
            if not self.playing():
                break
            if how < self.hard_drops:
                self.emit("key enter")
                self.emit("tick")
            elif how < (1 + self.hard_drops) / 2:
                self.emit("key down")
                self.emit("tick")
            else:
                divisor = 26 - game.level
                self.emit("tick %d" % (divisor - game.tick_counter % divisor))
        self.maybe_dump(0.6)


def generate(seed):
    """(options, script lines, the model game that played them, its dumps)."""
    generator = Generator(seed)
    lines = generator.script()
    return generator.options, lines, generator.game, generator.writer.dumps

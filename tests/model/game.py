"""The game's states, the tick, the player's inputs and the New command, as the rules state them.

`events` counts what happened (rows cleared, level-ups, blocked turns, ...) so that a run over many
scripts can show that every rule was actually exercised.
"""

from collections import Counter

from rules import (Board, Piece, Random, SCORE_CAP, TOP_LEVEL, move_down, move_left, move_right,
                   new_random_piece, rotate_left, rotate_right)

UNINIT, IDLE, RESUMABLE, RUNNING, NEW, PAUSED, OVER = range(7)
STATE_NAMES = ("GAME_UNINIT", "GAME_IDLE", "GAME_RESUMABLE", "GAME_RUNNING", "GAME_NEW",
               "GAME_PAUSED", "GAME_OVER")

WHEEL_STEP = 30
WHEEL_LIMIT = 180


def truncating_div(a, b):
    """Integer division rounding toward zero, as the program's arithmetic does."""
    q = abs(a) // abs(b)
    return q if (a >= 0) == (b > 0) else -q


class Game:
    def __init__(self, devices, width, height, clock, saved=None):
        self.devices = devices
        self.width, self.height = width, height
        self.landscape = 0
        self.clock = clock & 0xFFFFFFFF
        self.focus = True
        self.tilt = (0, 0)
        self.rng = Random()
        self.board = Board()
        self.state = UNINIT
        self.tick_counter = 0
        self.score, self.level, self.landed, self.chain = 0, 1, 0, 0
        self.starting_level = 1
        self.current, self.next = Piece(), Piece()
        self.rotate_request = self.move_request = self.drop_request = self.step_request = 0
        self.wheel_angle = 0
        self.wheel_restart = 0
        self.last_tilt_level = 0
        self.events = Counter()
        self.initial_update(saved)

    # --- shell -------------------------------------------------------------------------------

    def initial_update(self, saved=None):
        """Start-up, and again after every accepted New; only start-up reads the saved game."""
        self.refresh_layout()
        self.rng.seed(self.clock)
        if self.state == UNINIT:
            self.state = IDLE if saved is None else self.restore(saved)

    def restore(self, saved):
        self.landed, self.chain = 0, 0
        self.rotate_request = self.move_request = self.drop_request = self.step_request = 0
        self.board.cells = list(saved.cells)
        self.level, self.score = saved.level, saved.score
        self.current, self.next = saved.current.copy(), saved.next.copy()
        return RESUMABLE

    def refresh_layout(self):
        landscape = 0 if self.width < self.height else 1
        if landscape != self.landscape:
            self.events["orientation changed"] += 1
        self.landscape = landscape

    def command_new(self, confirm):
        if self.state in (RUNNING, PAUSED):
            self.state = PAUSED
            if not confirm:
                self.events["new declined"] += 1
                return
            self.events["new confirmed over a game"] += 1
        else:
            self.events["new without question"] += 1
        self.state = NEW
        self.initial_update()

    # --- inputs ------------------------------------------------------------------------------

    def key(self, name):
        if self.state == RUNNING:
            if name == "left":
                self.move_request -= 1
            elif name == "right":
                self.move_request += 1
            elif name == "down":
                self.step_request = 1
            elif name == "up":
                self.rotate_request += 1
            elif name == "enter":
                self.drop_request = 1
        elif self.state == PAUSED and name == "enter":
            self.state = RUNNING
            self.events["resumed by enter"] += 1
        else:
            self.events["key ignored"] += 1

    def wheel_step(self, direction):
        angle = self.wheel_angle
        if self.wheel_restart:
            self.wheel_restart = 0
            angle = 0
        angle += WHEEL_STEP if direction > 0 else -WHEEL_STEP
        if abs(angle) > WHEEL_LIMIT:
            self.events["wheel angle clamped"] += 1
        self.wheel_angle = max(-WHEEL_LIMIT, min(WHEEL_LIMIT, angle))

    def input_step(self):
        reading = self.tilt[self.landscape]
        level = truncating_div(reading, 100)
        if level < 0:
            if level < self.last_tilt_level:
                self.move_request -= 1
                self.events["tilt step left"] += 1
            self.last_tilt_level = level
        elif level > 0:
            if level > self.last_tilt_level:
                self.move_request += 1
                self.events["tilt step right"] += 1
                if self.landscape:
                    self.events["tilt step in landscape"] += 1
            self.last_tilt_level = level

        if self.wheel_restart:
            return
        if self.rotate_request != 0:
            self.wheel_restart = 1
            self.events["wheel handed over with a turn pending"] += 1
            return
        self.rotate_request = truncating_div(self.wheel_angle, 60)
        if self.rotate_request != 0:
            self.wheel_restart = 1
            self.events["wheel turned into turns"] += 1
            if self.rotate_request < 0:
                self.events["wheel turned counter-clockwise"] += 1

    # --- the tick ----------------------------------------------------------------------------

    def tick(self):
        self.tick_counter += 1
        n = self.tick_counter
        if self.devices and n % 5 != 0:
            self.input_step()
        if self.state == RUNNING and not self.focus:
            self.state = PAUSED
            self.events["paused by focus loss"] += 1
        if self.state == IDLE or self.state == OVER:
            self.blink(n)
        elif self.state in (PAUSED, RESUMABLE):
            self.blink(n)
            self.state = PAUSED
        elif self.state == NEW:
            self.new_game_step(n)
            self.play_step(n)
        elif self.state == RUNNING:
            self.play_step(n)
        self.clock = (self.clock + 25) & 0xFFFFFFFF

    def blink(self, n):
        if n % 10 in (0, 5):
            self.refresh_layout()

    def new_game_step(self, n):
        self.score, self.level, self.landed, self.chain = 0, self.starting_level, 0, 0
        self.refresh_layout()
        self.board.clear()
        self.rotate_request = self.move_request = self.drop_request = self.step_request = 0
        new_random_piece(self.current, self.rng)
        new_random_piece(self.next, self.rng)
        self.board.place(self.current)
        self.state = RUNNING
        self.events["game started"] += 1
        if n % (26 - self.level) == 0:
            self.events["game started on a gravity tick"] += 1

    def play_step(self, n):
        if self.landed:
            self.landed_phase()
        else:
            self.falling_phase(n)

    def landed_phase(self):
        points = self.board.clear_one_row(self.level)
        if points:
            self.chain += 1
            self.events["row cleared"] += 1
            if self.chain >= 2:
                self.events["chain of 2 or more"] += 1
        else:
            if self.board.can_spawn(self.next):
                self.current = self.next.copy()
                self.board.place(self.current)
                new_random_piece(self.next, self.rng)
                self.events["piece entered"] += 1
                if self.rotate_request or self.move_request or self.drop_request or self.step_request:
                    self.events["request carried to the next piece"] += 1
            else:
                self.state = OVER
                self.events["game over"] += 1
            self.landed, self.chain = 0, 0
        self.score_tick(points)
        self.refresh_layout()

    def score_tick(self, points):
        self.score += points * self.chain
        if self.score > self.level * 500:
            if self.level < TOP_LEVEL:
                self.level += 1
                self.events["level up"] += 1
                if points == 0:
                    self.events["level up on a tick without points"] += 1
            else:
                self.events["score past the top level's mark"] += 1
        if self.score > SCORE_CAP:
            self.score = SCORE_CAP
            self.events["score capped"] += 1

    def falling_phase(self, n):
        drawn = False
        if self.rotate_request > 0:
            self.count_move("turn", rotate_right(self.board, self.current))
            self.rotate_request -= 1
            drawn = True
        elif self.rotate_request < 0:
            self.count_move("turn", rotate_left(self.board, self.current))
            self.rotate_request += 1
            drawn = True
        if self.move_request != 0:
            drawn = True
        while self.move_request != 0:
            if self.move_request > 0:
                self.count_move("sideways step", move_right(self.board, self.current))
                self.move_request -= 1
            else:
                self.count_move("sideways step", move_left(self.board, self.current))
                self.move_request += 1
        if self.drop_request:
            rows_fallen = 0
            while move_down(self.board, self.current):
                rows_fallen += 1
            self.drop_request = 0
            self.land("hard drop" if rows_fallen else "hard drop where it stands")
            drawn = True
        else:
            divisor = 26 - self.level
            if self.step_request:
                divisor = 1
                self.step_request = 0
            if n % divisor == 0:
                drawn = True
                if not move_down(self.board, self.current):
                    self.land("landing by a step down" if divisor == 1 else "landing by gravity")
        if drawn:
            self.refresh_layout()

    def count_move(self, what, done):
        self.events[what + (" done" if done else " blocked")] += 1

    def land(self, how):
        self.landed, self.chain = 1, 0
        self.events[how] += 1

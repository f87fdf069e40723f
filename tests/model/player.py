"""The headless player's command line and script language, run on the model game.

`play` returns what the real player should print for a script: the dump lines and the exit status.
"""

import json
import re

import saved_game
from game import STATE_NAMES, Game

DEFAULT_SIZE = (480, 588)
INT16 = range(-32768, 32768)
KEYS = ("left", "right", "down", "up", "enter")
# The program's other keys: the model plays none of them, so no script of the model's presses one.
UNMODELLED_KEYS = ("pause",)
# The commands the model plays; the player's others start, write files or record the window.
COMMANDS = ("tick", "key", "wheel", "tilt", "focus", "new", "size", "level", "dump")
# The arguments of focus and new.
ARGUMENTS = ("on", "off", "yes", "no")


class ScriptError(Exception):
    pass


class Options:
    def __init__(self, devices=False, size=DEFAULT_SIZE, clock=0, load=None):
        self.devices, self.size, self.clock, self.load = devices, size, clock, load

    def arguments(self):
        args = ["--devices"] if self.devices else []
        args += ["--size", "%dx%d" % self.size, "--clock", str(self.clock)]
        return args + (["--load", self.load] if self.load else [])

    def __repr__(self):
        return " ".join(self.arguments())


def _integer(text, allowed, what):
    if not re.fullmatch(r"-?\d+", text):
        raise ScriptError("bad %s %r" % (what, text))
    value = int(text)
    if value not in allowed:
        raise ScriptError("%s %r out of range" % (what, text))
    return value


def parse_line(line):
    """The command of one script line as a tuple, None for a blank or comment line."""
    words = line.split()
    if not words or words[0].startswith("#"):
        return None
    name, args = words[0], words[1:]
    if name == "tick" and len(args) <= 1:
        return ("tick", _integer(args[0], range(1, 2 ** 31), "tick count") if args else 1)
    if name == "key" and len(args) == 1 and args[0] in KEYS:
        return ("key", args[0])
    if name == "wheel" and len(args) == 1:
        steps = _integer(args[0], range(-2 ** 31, 2 ** 31), "wheel steps")
        if steps == 0:
            raise ScriptError("wheel steps must not be 0")
        return ("wheel", steps)
    if name == "tilt" and len(args) == 2:
        return ("tilt", _integer(args[0], INT16, "tilt"), _integer(args[1], INT16, "tilt"))
    if name == "focus" and args in (["on"], ["off"]):
        return ("focus", args[0] == "on")
    if name == "new" and args in ([], ["yes"], ["no"]):
        return ("new", args != ["no"])
    if name == "size" and len(args) == 2:
        return ("size", _integer(args[0], range(1, 2 ** 15), "width"),
                _integer(args[1], range(1, 2 ** 15), "height"))
    if name == "level" and len(args) == 1:
        return ("level", _integer(args[0], range(1, 21), "level"))
    if name == "dump" and not args:
        return ("dump",)
    raise ScriptError("unknown command %r" % line.strip())


def dump(game):
    fields = {
        "tick": game.tick_counter,
        "state": STATE_NAMES[game.state],
        "score": game.score,
        "level": game.level,
        "landed": game.landed,
        "chain": game.chain,
        "current": game.current.as_list(),
        "next": game.next.as_list(),
        "rotateRequest": game.rotate_request,
        "moveRequest": game.move_request,
        "dropRequest": game.drop_request,
        "stepRequest": game.step_request,
        "wheelAngle": game.wheel_angle,
        "wheelRestart": game.wheel_restart,
        "tiltLevel": game.last_tilt_level,
        "board": game.board.rows_text(),
    }
    return json.dumps(fields, separators=(",", ":"))


def apply(game, command, out):
    kind = command[0]
    if kind == "tick":
        for _ in range(command[1]):
            game.tick()
    elif kind == "key":
        game.key(command[1])
    elif kind == "wheel":
        for _ in range(abs(command[1])):
            game.wheel_step(1 if command[1] > 0 else -1)
    elif kind == "tilt":
        game.tilt = (command[1], command[2])
    elif kind == "focus":
        game.focus = command[1]
    elif kind == "new":
        game.command_new(command[1])
    elif kind == "size":
        game.width, game.height = command[1], command[2]
    elif kind == "level":
        game.starting_level = command[1]
    elif kind == "dump":
        out.append(dump(game))


def new_game(options):
    saved = saved_game.read(options.load) if options.load else None
    return Game(options.devices, options.size[0], options.size[1], options.clock, saved)


def play(options, lines, game=None):
    """(dump lines, exit status) of the player for these script lines."""
    game = game or new_game(options)
    out = []
    for line in lines:
        try:
            command = parse_line(line)
        except ScriptError:
            return out, 2
        if command is not None:
            apply(game, command, out)
    return out, 0

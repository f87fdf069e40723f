"""Runs one script through the real player and through the model, and says where they part."""

import json
import subprocess

from player import play


class Outcome:
    def __init__(self, dumps, status):
        self.dumps, self.status = dumps, status


def run_player(sim, options, lines):
    result = subprocess.run([sim] + options.arguments() + ["-"], input="\n".join(lines) + "\n",
                            capture_output=True, text=True, timeout=120, check=False)
    return Outcome(result.stdout.splitlines(), result.returncode)


def run_model(options, lines):
    dumps, status = play(options, lines)
    return Outcome(dumps, status)


def first_difference(player, model):
    """None when both agree, else a one-line description of the first difference."""
    for index, (got, want) in enumerate(zip(player.dumps, model.dumps)):
        if got != want:
            return "dump %d: %s" % (index + 1, _field_difference(got, want))
    if len(player.dumps) != len(model.dumps):
        return "player printed %d dumps, model %d" % (len(player.dumps), len(model.dumps))
    if player.status != model.status:
        return "player exited with %d, model with %d" % (player.status, model.status)
    return None


def _field_difference(got, want):
    try:
        got_fields = json.loads(got)
    except ValueError:
        return "player printed no JSON: %s" % got
    want_fields = json.loads(want)
    if list(got_fields) != list(want_fields):
        return "keys differ: player %s, model %s" % (list(got_fields), list(want_fields))
    for key, value in want_fields.items():
        if got_fields[key] != value:
            if key == "board":
                row = next(i for i, (a, b) in enumerate(zip(got_fields[key], value)) if a != b)
                return "board row %d: player %s, model %s" % (row, got_fields[key][row], value[row])
            return "%s: player %s, model %s" % (key, json.dumps(got_fields[key]), json.dumps(value))
    return "same fields, different text:\n  player %s\n  model  %s" % (got, want)


def compare(sim, options, lines):
    return first_difference(run_player(sim, options, lines), run_model(options, lines))


def minimise(sim, options, lines):
    """Drops lines, and halves tick counts, for as long as the script still shows a difference."""
    lines = list(lines)
    chunk = max(1, len(lines) // 2)
    while chunk >= 1:
        start, shrunk = 0, False
        while start < len(lines):
            candidate = lines[:start] + lines[start + chunk:]
            if candidate and compare(sim, options, candidate):
                lines, shrunk = candidate, True
            else:
                start += chunk
        if not shrunk:
            chunk //= 2
    for index, line in enumerate(lines):
        words = line.split()
        while words and words[0] == "tick" and len(words) == 2 and int(words[1]) > 1:
            candidate = lines[:index] + ["tick %d" % (int(words[1]) // 2)] + lines[index + 1:]
            if not compare(sim, options, candidate):
                break
            lines, words = candidate, candidate[index].split()
    return lines

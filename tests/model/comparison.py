"""Runs one script through the real player and through the model, and says where they part."""

import json
import subprocess
import time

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
    index = _first_differing_dump(player, model)
    if index is not None:
        return "dump %d: %s" % (index + 1, _field_difference(player.dumps[index], model.dumps[index]))
    if len(player.dumps) != len(model.dumps):
        return "player printed %d dumps, model %d" % (len(player.dumps), len(model.dumps))
    if player.status != model.status:
        return "player exited with %d, model with %d" % (player.status, model.status)
    return None


def _first_differing_dump(player, model):
    return next((i for i, (got, want) in enumerate(zip(player.dumps, model.dumps)) if got != want),
                None)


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


def _up_to_first_differing_dump(sim, options, lines):
    """The script cut after the first dump that differs, with no other dump left in it."""
    index = _first_differing_dump(run_player(sim, options, lines), run_model(options, lines))
    if index is None:
        return lines
    dump_lines = [i for i, line in enumerate(lines) if line.strip() == "dump"]
    return [line for line in lines[:dump_lines[index]] if line.strip() != "dump"] + ["dump"]


def _merged_ticks(lines):
    """The same script with each run of tick lines written as one."""
    merged = []
    for line in lines:
        words = line.split()
        if words and words[0] == "tick" and merged and merged[-1].startswith("tick"):
            merged[-1] = "tick %d" % (_tick_count(merged[-1]) + _tick_count(line))
        else:
            merged.append(line)
    return merged


def _tick_count(line):
    words = line.split()
    return int(words[1]) if len(words) > 1 else 1


def minimise(sim, options, lines, seconds=60):
    """Drops lines, and halves tick counts, while the script still shows a difference and time
    is left."""
    deadline = time.monotonic() + seconds

    def still_differs(candidate):
        return time.monotonic() < deadline and compare(sim, options, candidate) is not None

    lines = _merged_ticks(_up_to_first_differing_dump(sim, options, lines))
    chunk = max(1, len(lines) // 2)
    while chunk >= 1:
        start, shrunk = 0, False
        while start < len(lines):
            candidate = lines[:start] + lines[start + chunk:]
            if candidate and still_differs(candidate):
                lines, shrunk = candidate, True
            else:
                start += chunk
        if not shrunk:
            chunk //= 2
    for index, line in enumerate(lines):
        while line.startswith("tick") and _tick_count(line) > 1:
            candidate = lines[:index] + ["tick %d" % (_tick_count(line) // 2)] + lines[index + 1:]
            if not still_differs(candidate):
                break
            lines, line = candidate, candidate[index]
    return lines

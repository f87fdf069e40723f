#!/usr/bin/env python3
"""Plays random scripts and hand-made edge cases through dropwheel-sim and through the model of the
rules, and compares them dump by dump.

    run_model_check.py --sim PATH [--scripts N] [--seed S]              everything, as one run
    run_model_check.py --sim PATH --cases                              the hand-made cases
    run_model_check.py --sim PATH [--scripts N] [--seed S] --part K/P  every P-th random script from the K-th
    run_model_check.py --rules [--scripts N] [--seed S]                the model alone: every rule exercised
    run_model_check.py --sim PATH --only SEED                          one random script
    run_model_check.py --words PATH [--scripts N] [--seed S]           the model's words against the player's

Stops at the first difference, shrinks that script, writes it to model_mismatch-SEED.script in the
current folder and prints it with the first differing field. Fails too when some rule was never
exercised by the whole run. The parts let CTest run the check side by side: --cases, each --part
and --rules together check what the whole run checks.
"""

import argparse
import os
import subprocess
import sys
from collections import Counter

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from cases import CASES  # noqa: E402
from comparison import Outcome, compare, first_difference, minimise, run_player  # noqa: E402
from player import ARGUMENTS, COMMANDS, KEYS, UNMODELLED_KEYS, new_game, play  # noqa: E402
from script_gen import generate  # noqa: E402

# Everything the rules can make happen that a run must have seen at least once.
REQUIRED_EVENTS = (
    "game started", "game started on a gravity tick", "piece entered", "game over",
    "row cleared", "chain of 2 or more", "level up", "level up on a tick without points",
    "score past the top level's mark", "score capped",
    "hard drop", "hard drop where it stands", "landing by gravity", "landing by a step down",
    "turn done", "turn blocked", "sideways step done", "sideways step blocked",
    "request carried to the next piece", "key ignored",
    "paused by focus loss", "resumed by enter",
    "new declined", "new confirmed over a game", "new without question",
    "wheel turned into turns", "wheel turned counter-clockwise", "wheel angle clamped",
    "wheel handed over with a turn pending",
    "tilt step left", "tilt step right", "tilt step in landscape", "orientation changed",
)

SHOWN_LINES = 60


def script_text(options, lines):
    return "# dropwheel-sim %s\n%s" % (options, "\n".join(lines))


def report_difference(sim, label, options, lines, difference):
    print("MISMATCH in %s: %s" % (label, difference))
    shrunk = minimise(sim, options, lines)
    path = os.path.abspath("model_mismatch-%s.script" % label.rsplit(" ", 1)[-1])
    with open(path, "w") as script:
        script.write(script_text(options, shrunk) + "\n")
    print("Shrunk script, %d of %d lines, written to %s%s" % (
        len(shrunk), len(lines), path, "" if len(shrunk) <= SHOWN_LINES else "; its last lines:"))
    print(script_text(options, shrunk[-SHOWN_LINES:]))
    print("First difference of the shrunk script: %s" % compare(sim, options, shrunk))


def check_random(sim, seeds, events):
    """Number of scripts that passed; stops at the first that does not."""
    for passed, seed in enumerate(seeds):
        options, lines, game, dumps = generate(seed)
        events.update(game.events)
        difference = first_difference(run_player(sim, options, lines), Outcome(dumps, 0))
        if difference:
            report_difference(sim, "random script of seed %d" % seed, options, lines, difference)
            return passed
    return len(seeds)


def checked(expect, outcome, run):
    """What a case's expectations find wrong, also when the output lacks what they look at."""
    try:
        return expect(outcome, run)
    except LookupError as error:
        return "the player's output lacks %r" % error.args[0]


def check_cases(sim, events):
    """Number of failed cases."""
    failed = 0
    for case in CASES:
        differences = []

        def run(options, lines):
            game = new_game(options)
            dumps, status = play(options, lines, game)
            events.update(game.events)
            player = run_player(sim, options, lines)
            differences.append(first_difference(player, Outcome(dumps, status)))
            return player

        try:
            options, lines, expect = case()
        except RuntimeError as error:
            failed += 1
            print("CASE %s could not be set up: %s" % (case.__name__, error))
            continue
        outcome = run(options, lines)
        problem = differences[0] or checked(expect, outcome, run)
        problem = problem or next((d for d in differences if d), None)
        if problem:
            failed += 1
            print("CASE %s: %s" % (case.__name__, problem))
            if len(lines) > SHOWN_LINES:
                print("(the last %d of its %d lines)" % (SHOWN_LINES, len(lines)))
            print(script_text(options, lines[-SHOWN_LINES:]))
    return failed


def exercised_by_the_model(seeds):
    """What the model alone makes happen in the cases and the random scripts, without the player."""
    events = Counter()
    for case in CASES:
        try:
            options, lines, _ = case()
        except RuntimeError:
            continue  # reported by the run of the cases
        game = new_game(options)
        play(options, lines, game)
        events.update(game.events)
    for seed in seeds:
        events.update(generate(seed)[2].events)
    return events


def report_rules(events):
    """Whether every rule was exercised, saying how often each was."""
    unseen = [name for name in REQUIRED_EVENTS if events[name] == 0]
    print("Rules exercised: " + ", ".join("%s %d" % (name, events[name]) for name in REQUIRED_EVENTS))
    if unseen:
        print("NEVER EXERCISED: " + ", ".join(unseen))
    return not unseen


def check_words(listing, seeds):
    """Whether the model's script language keeps to the player's words, as the program that lists
    them prints them: the model names every key of the player's, as one it plays or one it does not,
    and only the player's commands and arguments; and every line of its cases and random scripts
    is one of the commands it plays."""
    printed = subprocess.run([listing], check=True, capture_output=True, text=True).stdout.split("\n")
    words = {"command": set(), "key": set(), "argument": set()}
    for line in filter(None, printed):
        kind, word = line.split(" ", 1)
        words[kind].add(word)
    faults = []
    if set(KEYS) | set(UNMODELLED_KEYS) != words["key"]:
        faults.append("the model's keys %s and the ones it leaves out %s are not the player's %s" % (
            sorted(KEYS), sorted(UNMODELLED_KEYS), sorted(words["key"])))
    faults += ["the model plays %r, which is no command of the player's" % name
               for name in COMMANDS if name not in words["command"]]
    faults += ["the model takes %r, which is no argument of the player's" % name
               for name in ARGUMENTS if name not in words["argument"]]
    scripts = [generate(seed)[1] for seed in seeds]
    for case in CASES:
        try:
            scripts.append(case()[1])
        except RuntimeError:
            continue  # reported by the run of the cases
    verbs = Counter(line.split()[0] for lines in scripts for line in lines if line.strip() and line[0] != "#")
    faults += ["the model's scripts use %r, which the model does not play" % verb
               for verb in verbs if verb not in COMMANDS]
    for fault in faults:
        print(fault)
    return not faults


def part_of(text):
    number, count = (int(value) for value in text.split("/"))
    if not 1 <= number <= count:
        raise argparse.ArgumentTypeError("a part is K/P with 1 <= K <= P, not %r" % text)
    return number, count


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--sim", help="path of dropwheel-sim (all but --rules)")
    parser.add_argument("--scripts", type=int, default=300, help="number of random scripts")
    parser.add_argument("--seed", type=int, default=1, help="seed of the first random script")
    parser.add_argument("--only", type=int, help="run just the random script of this seed")
    parser.add_argument("--cases", action="store_true", help="run just the hand-made cases")
    parser.add_argument("--part", type=part_of, help="run just part K of P of the random scripts")
    parser.add_argument("--rules", action="store_true", help="check, on the model alone, that every rule is exercised")
    parser.add_argument("--words", help="path of the program that lists the player's script words")
    args = parser.parse_args()
    if not args.rules and not args.words and not args.sim:
        parser.error("--sim is required but with --rules and --words")

    events = Counter()
    seeds = range(args.seed * 100000, args.seed * 100000 + args.scripts)
    if args.words:
        kept = check_words(args.words, seeds)
        print("%d passed, %d failed" % (int(kept), int(not kept)))
        return 0 if kept else 1
    if args.rules:
        exercised = report_rules(exercised_by_the_model(seeds))
        print("%d passed, %d failed" % (int(exercised), int(not exercised)))
        return 0 if exercised else 1
    if args.only is not None:
        seeds = [args.only]
    elif args.part:
        number, count = args.part
        seeds = seeds[number - 1::count]
    if args.only is not None or args.part:
        passed = check_random(args.sim, seeds, events)
        failed = int(passed < len(seeds))
        print("%d passed, %d failed" % (passed, failed))
        return 1 if failed else 0
    if args.cases:
        failed_cases = check_cases(args.sim, events)
        print("%d passed, %d failed" % (len(CASES) - failed_cases, failed_cases))
        return 1 if failed_cases else 0

    failed_cases = check_cases(args.sim, events)
    passed_scripts = check_random(args.sim, seeds, events)
    exercised = report_rules(events)
    passed = len(CASES) - failed_cases + passed_scripts
    failed = failed_cases + (passed_scripts < len(seeds)) + (not exercised)
    print("%d passed, %d failed" % (passed, failed))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())

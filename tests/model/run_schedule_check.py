#!/usr/bin/env python3
"""Plays scripts through dropwheel-sim --check-schedule, which plays each one tick by tick and by the
sleeping schedule (a tick that would find nothing to do runs only when something wakes the
program) and compares every line printed (dumps and cues) and every frame shown.

    run_schedule_check.py --sim PATH --tree ROOT               every script in the tree and the model's cases,
                                                               as they are and with --steady
    run_schedule_check.py --sim PATH [--scripts N] [--seed S] [--part K/P]   the random scripts

The random scripts are the model check's (the same seeds). Stops at the first script on which
the schedules differ and prints the difference and the script's first line of options.
"""

import argparse
import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from cases import CASES  # noqa: E402
from run_model_check import part_of  # noqa: E402
from script_gen import generate  # noqa: E402

# The sim's status when the two schedules differ.
SCHEDULE_DIFFERS = 3
SKIPPED_FOLDERS = {".git", "build"}


def check(sim, label, arguments, text):
    """None when the schedules agree on the script, else what went wrong."""
    with tempfile.TemporaryDirectory(prefix="dropwheel-schedule-") as folder:
        result = subprocess.run([sim, "--cues", "--write-in", folder, "--check-schedule"] + arguments + ["-"],
                                input=text, capture_output=True, text=True, timeout=300, check=False)
    if result.returncode == SCHEDULE_DIFFERS or result.returncode < 0 or result.stdout:
        return "%s (%s): status %d\n%s%s" % (label, " ".join(arguments), result.returncode, result.stdout,
                                              result.stderr)
    return None


def tree_scripts(root):
    for folder, folders, files in os.walk(root):
        folders[:] = sorted(name for name in folders if name not in SKIPPED_FOLDERS)
        for name in sorted(files):
            if name.endswith(".script"):
                path = os.path.join(folder, name)
                with open(path) as script:
                    yield os.path.relpath(path, root), script.read()


def fixed_scripts(root):
    # Each also with the waiting messages held steady: the blink ticks still compose a frame.
    for steady in ([], ["--steady"]):
        yield from ((name, steady, text) for name, text in tree_scripts(root))
        for case in CASES:
            options, lines, _ = case()
            yield case.__name__, options.arguments() + steady, "\n".join(lines) + "\n"


def random_scripts(seeds):
    for seed in seeds:
        options, lines, _, _ = generate(seed)
        yield "random script of seed %d" % seed, options.arguments(), "\n".join(lines) + "\n"


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--sim", required=True, help="path of dropwheel-sim")
    parser.add_argument("--tree", help="check every script under this folder and the model's cases")
    parser.add_argument("--scripts", type=int, default=300, help="number of random scripts")
    parser.add_argument("--seed", type=int, default=1, help="seed of the first random script")
    parser.add_argument("--part", type=part_of, help="check just part K of P of the random scripts")
    args = parser.parse_args()
    if args.tree:
        scripts = fixed_scripts(args.tree)
    else:
        seeds = range(args.seed * 100000, args.seed * 100000 + args.scripts)
        if args.part:
            number, count = args.part
            seeds = seeds[number - 1::count]
        scripts = random_scripts(seeds)
    checked = 0
    for label, arguments, text in scripts:
        problem = check(args.sim, label, arguments, text)
        if problem:
            print("SCHEDULES DIFFER on " + problem)
            print("%d agreed, 1 differed" % checked)
            return 1
        checked += 1
    print("%d agreed, 0 differed" % checked)
    return 0 if checked else 1


if __name__ == "__main__":
    sys.exit(main())

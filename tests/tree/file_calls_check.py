#!/usr/bin/env python3
"""Checks that the raw file calls (open, rename, unlink, mkdir, dlopen and their ...at kin) are
made only in the files HACKING.md names for them.

HACKING.md lists those files under the line that names this check: one `  - `path`: why` a line.
Every other C or C++ file of the tree outside tests/ reaches files through the project's helpers
(FileSystem, OpenRegularFile, ReplaceFile, LoadLibraryW...). A call is a name of the list followed
by "(", not a member (".open(", "->open(") and not another name that ends in one ("Open(",
"m_open("); comments and string literals do not count.
"""
import pathlib
import re
import subprocess
import sys

SOURCE_SUFFIXES = {".c", ".cpp", ".h"}
CALLS = ("open", "open64", "openat", "openat2", "rename", "renameat", "renameat2", "unlink", "unlinkat",
         "mkdir", "mkdirat", "rmdir", "dlopen")
CALL = re.compile(r"(?<![\w.>])(?:(?:::)|(?:std::))?(%s)\s*\(" % "|".join(CALLS))
STRING = re.compile(r'"(?:\\.|[^"\\])*"' + r"|'(?:\\.|[^'\\])*'")
LISTED = re.compile(r"^\s+- `([^`]+)`:")
CHECK_NAME = "file_calls_check.py"


def exceptions(guide):
    listed = set()
    lines = guide.read_text(encoding="utf-8").splitlines()
    for index, line in enumerate(lines):
        if CHECK_NAME not in line:
            continue
        for following in lines[index + 1:]:
            match = LISTED.match(following)
            if not match:
                if following.startswith("    ") and listed:
                    continue  # the rest of a long item
                break
            listed.add(match.group(1))
        break
    return listed


def code_of(text):
    """The text without its comments and string literals, line for line."""
    text = re.sub(r"/\*.*?\*/", lambda block: "\n" * block.group(0).count("\n"), text, flags=re.S)
    return [STRING.sub('""', line.split("//", 1)[0]) for line in text.splitlines()]


def main():
    root = pathlib.Path(sys.argv[1])
    allowed = exceptions(root / "HACKING.md")
    if not allowed:
        print("HACKING.md lists no files for the raw file calls under a line naming " + CHECK_NAME)
        return 1
    tracked = subprocess.run(["git", "-C", str(root), "ls-files"], check=True, capture_output=True,
                             text=True).stdout.split()
    faults = []
    for relative in sorted(tracked):
        path = root / relative
        if path.suffix not in SOURCE_SUFFIXES or relative.startswith("tests/") or not path.exists():
            continue
        for number, line in enumerate(code_of(path.read_text(encoding="utf-8", errors="replace")), 1):
            for call in CALL.findall(line):
                if relative not in allowed:
                    faults.append(f"{relative}:{number}: calls {call}() directly; use the project's helpers, or "
                                  f"name the file in HACKING.md's list with the reason")
    for missing in sorted(name for name in allowed if not (root / name).exists()):
        faults.append(f"HACKING.md names {missing} for the raw file calls, but there is no such file")
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/env python3
"""Checks that every #include "..." of the tree's own headers follows the layer table of HACKING.md.

The table's rows read | `folder/` | `may/`, `include/` |; a file belongs to the longest folder
of the table that holds it, and may include only headers under the folders its row lists (`*` for
any). A C or C++ file in a folder the table does not name fails the check too, so that a new
folder is placed in the layers before it is built.
"""
import pathlib
import re
import sys

SOURCE_SUFFIXES = {".c", ".cpp", ".h", ".S"}
ROW = re.compile(r"^\|\s*`([^`]+/)`\s*\|\s*(.+?)\s*\|")
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


def read_table(guide):
    table = {}
    in_table = False
    for line in guide.read_text(encoding="utf-8").splitlines():
        if line.startswith("## "):
            in_table = line.strip() == "## Layers"
        if not in_table:
            continue
        match = ROW.match(line)
        if match:
            table[match.group(1)] = re.findall(r"`([^`]+)`", match.group(2))
    return table


def owner(relative, table):
    folders = [folder for folder in table if relative.startswith(folder)]
    return max(folders, key=len) if folders else None


def main():
    root = pathlib.Path(sys.argv[1])
    table = read_table(root / "HACKING.md")
    if not table:
        print("HACKING.md has no layer table under '## Layers'")
        return 1
    faults = []
    for path in sorted(root.rglob("*")):
        relative = path.relative_to(root).as_posix()
        if path.suffix not in SOURCE_SUFFIXES or relative.startswith(("build/", ".")):
            continue
        folder = owner(relative, table)
        if folder is None:
            faults.append(f"{relative}: its folder is not in HACKING.md's layer table")
            continue
        allowed = table[folder]
        for header in INCLUDE.findall(path.read_text(encoding="utf-8", errors="replace")):
            if "/" not in header or not (root / header).exists():
                continue  # a header beside the file, or one found on a test's own include path
            if "*" not in allowed and not any(header.startswith(prefix) for prefix in allowed):
                faults.append(f"{relative}: includes {header}, but {folder} may include only {', '.join(allowed)}")
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())

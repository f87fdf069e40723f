#!/usr/bin/env python3
"""Checks that the tree's includes and its libraries' links follow the layer table of HACKING.md.

The table's rows read | `folder/` | `may/`, `include/` | `links/`, `to/` |; a file belongs to the
longest folder of the table that holds it.

Includes: every #include "..." of the tree's own headers names a header under the folders of the
"May include" column (`*` for any). A C or C++ file in a folder the table does not name fails the
check too, so that a new folder is placed in the layers before it is built.

Links: every library a CMakeLists.txt outside tests/ defines may link only the project's libraries
of the folders in its row's "Links to" column, and only those its own code uses: one of its sources
(or the header beside one) includes a header of the linked library's folder. A library's folder is
the one of the CMakeLists.txt that defines it; the generated version header's library is
`dropwheel/`.
"""
import pathlib
import re
import sys

SOURCE_SUFFIXES = {".c", ".cpp", ".h", ".S"}
ROW = re.compile(r"^\|\s*`([^`]+/)`\s*\|\s*(.+?)\s*\|\s*(.*?)\s*\|")
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)
COMMAND = re.compile(r"\b(\w+)\s*\(([^()]*)\)")
LIBRARY_COMMANDS = {"dropwheel_add_library", "dropwheel_add_device_library", "add_library"}
KEYWORDS = {"TYPE", "SOURCES", "LINKS", "LIBRARIES", "EXPORTS", "STATIC", "SHARED", "OBJECT", "INTERFACE",
            "PRIVATE", "PUBLIC"}
# Libraries whose headers are generated into the build, by the folder their includes name.
GENERATED = {"dropwheel_version": "dropwheel/"}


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
            table[match.group(1)] = (re.findall(r"`([^`]+)`", match.group(2)),
                                     re.findall(r"`([^`]+)`", match.group(3)))
    return table


def owner(relative, table):
    folders = [folder for folder in table if relative.startswith(folder)]
    return max(folders, key=len) if folders else None


def includes_of(path):
    return INCLUDE.findall(path.read_text(encoding="utf-8", errors="replace"))


def check_includes(root, table):
    faults = []
    for path in sorted(root.rglob("*")):
        relative = path.relative_to(root).as_posix()
        if path.suffix not in SOURCE_SUFFIXES or relative.startswith(("build/", ".")):
            continue
        folder = owner(relative, table)
        if folder is None:
            faults.append(f"{relative}: its folder is not in HACKING.md's layer table")
            continue
        allowed = table[folder][0]
        for header in includes_of(path):
            if "/" not in header or not (root / header).exists():
                continue  # a header beside the file, or one found on a test's own include path
            if "*" not in allowed and not any(header.startswith(prefix) for prefix in allowed):
                faults.append(f"{relative}: includes {header}, but {folder} may include only {', '.join(allowed)}")
    return faults


def words_after(words, keyword):
    if keyword not in words:
        return []
    following = []
    for word in words[words.index(keyword) + 1:]:
        if word in KEYWORDS:
            break
        following.append(word)
    return following


def platform_values(root):
    """What each variable of the platforms' files (cmake/platforms/) may stand for, on any platform:
    a source named by one is each of its values."""
    values = {}
    for listing in sorted((root / "cmake" / "platforms").glob("*.cmake")):
        text = re.sub(r"#.*", "", listing.read_text(encoding="utf-8"))
        for command, arguments in COMMAND.findall(text):
            words = arguments.split()
            if command == "set" and words:
                values.setdefault(words[0], []).extend(words[1:])
    return values


def expanded(words, values):
    result = []
    for word in words:
        match = re.fullmatch(r"\$\{(\w+)\}", word)
        result += values.get(match.group(1), []) if match else [word]
    return result


def read_libraries(root):
    """Each library of the tree outside tests/: its folder, its sources and the libraries it links."""
    values = platform_values(root)
    libraries = {}
    for listing in sorted(root.rglob("CMakeLists.txt")):
        folder = listing.parent.relative_to(root).as_posix()
        if folder.startswith(("build", "tests", ".")):
            continue
        prefix = "" if folder == "." else folder + "/"
        text = re.sub(r"#.*", "", listing.read_text(encoding="utf-8"))
        for command, arguments in COMMAND.findall(text):
            words = arguments.split()
            if not words or words[0].startswith("$"):
                continue
            if command in LIBRARY_COMMANDS:
                sources = expanded(words_after(words, "SOURCES") if "SOURCES" in words else [
                    word for word in words[1:] if word not in KEYWORDS], values)
                library = libraries.setdefault(words[0], {"links": []})
                library["folder"] = GENERATED.get(words[0], prefix)
                library["sources"] = [listing.parent / source for source in sources]
                library["links"] += words_after(words, "LINKS") + words_after(words, "LIBRARIES")
            elif command == "target_link_libraries":
                libraries.setdefault(words[0], {"links": []})["links"] += [
                    word for word in words[1:] if word not in KEYWORDS]
    return {name: library for name, library in libraries.items() if "folder" in library}


def check_links(root, table):
    faults = []
    libraries = read_libraries(root)
    for name, library in sorted(libraries.items()):
        folder = owner(library["folder"], table)
        if folder is None or not library["sources"]:
            continue
        arrows = table[folder][1]
        used = set()
        for source in library["sources"]:
            for path in (source, source.with_suffix(".h")):
                if path.exists():
                    used.update(includes_of(path))
        for link in library["links"]:
            linked = libraries.get(link)
            if linked is None:
                continue  # not one of the project's own
            where = linked["folder"]
            if not any(where.startswith(arrow) for arrow in arrows):
                faults.append(f"{name} ({library['folder']}) links {link} ({where}), but {folder} links only to "
                              f"{', '.join(arrows) or 'nothing'}")
            if not any(header.startswith(where) for header in used):
                faults.append(f"{name} ({library['folder']}) links {link}, but none of its files includes a header "
                              f"of {where}")
    return faults


def main():
    root = pathlib.Path(sys.argv[1])
    table = read_table(root / "HACKING.md")
    if not table:
        print("HACKING.md has no layer table under '## Layers'")
        return 1
    faults = check_includes(root, table) + check_links(root, table)
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())

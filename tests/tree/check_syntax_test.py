#!/usr/bin/env python3
"""scripts/check-syntax over a small build of its own: it fails on a file that warns under -Werror,
names that file, passes a clean build, and writes nothing (no object, no dependency file), even
for commands that go through a compiler launcher.

    check_syntax_test.py SOURCE_ROOT CLANG++
"""
import json
import pathlib
import subprocess
import sys
import tempfile

CLEAN = "int Twice(int value) { return 2 * value; }\n"
# clang warns of the unused variable in its front end; nothing here needs code made to be found.
WARNS = "int Unused() {\n  int unused;\n  return 0;\n}\n"


def command(compiler, folder, name, launcher=""):
    source = folder / f"{name}.cpp"
    objects = folder / "objects"  # never made: nothing may be written into it
    return {"directory": str(folder), "file": str(source),
            "command": f"{launcher}{compiler} -Wall -Werror -MD -MT {objects}/{name}.o -MF {objects}/{name}.o.d "
                       f"-o {objects}/{name}.o -c {source}"}


def run(script, folder, entries):
    (folder / "compile_commands.json").write_text(json.dumps(entries), encoding="utf-8")
    return subprocess.run([script, str(folder)], capture_output=True, text=True)


def main():
    script = str(pathlib.Path(sys.argv[1]) / "scripts" / "check-syntax")
    compiler = sys.argv[2]
    faults = []
    with tempfile.TemporaryDirectory() as name:
        folder = pathlib.Path(name)
        (folder / "clean.cpp").write_text(CLEAN, encoding="utf-8")
        (folder / "warns.cpp").write_text(WARNS, encoding="utf-8")

        clean = run(script, folder, [command(compiler, folder, "clean"),
                                     command(compiler, folder, "clean", launcher="/usr/bin/env ")])
        if clean.returncode != 0:
            faults.append(f"a clean build failed: {clean.stderr}")

        warns = run(script, folder, [command(compiler, folder, "clean"), command(compiler, folder, "warns")])
        if warns.returncode != 1:
            faults.append(f"a file that warns passed (status {warns.returncode})")
        if f"{folder / 'warns.cpp'} failed" not in warns.stderr or "1 of 2 files failed" not in warns.stderr:
            faults.append(f"the failing file is not named: {warns.stderr}")
        if "unused variable" not in warns.stderr:
            faults.append(f"the compiler's message is not shown: {warns.stderr}")

        written = sorted(path.name for path in folder.rglob("*"))
        if written != ["clean.cpp", "compile_commands.json", "warns.cpp"]:
            faults.append(f"files were written: {written}")

        missing = subprocess.run([script, str(folder / "none")], capture_output=True, text=True)
        if missing.returncode != 1 or "cannot read" not in missing.stderr:
            faults.append(f"a missing build folder is not told of: {missing.returncode} {missing.stderr}")
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())

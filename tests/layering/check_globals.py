#!/usr/bin/env python3
"""Fails when the program's sources hold a variable at namespace scope that
anything may change, other than the ones listed below with what each is
for. It runs clang-tidy's cppcoreguidelines-avoid-non-const-global-variables
check over every src/*/*.cpp (and the src headers they include).

Usage: check_globals.py CLANG_TIDY BUILD_DIR SRC_DIR
BUILD_DIR holds compile_commands.json; "-" compiles each file on its own
with SRC_DIR as the include root (for a small tree such as the planted one
that shows the check finding a global). Exit 77 without clang-tidy."""
import concurrent.futures
import os
import re
import shutil
import subprocess
import sys

# (file under src/, variable): what it is for. The README's table "What
# stays global" says the same; keep the two together.
ALLOWED = {
    ("screen/console.cpp", "console"): "the console: the screen's cells, the keys and the backend behind them",
    ("screen/ending_signal.cpp", "the_step"): "the step a handler of an ending signal takes before the program ends",
    ("screen/ending_signal.cpp", "step_taken"): "that step taken once, even when a second signal arrives",
    ("game/record_signal.cpp", "kept"): "the record's text kept ready for a signal's handler to write",
    ("ui/side_notes.cpp", "help_note_shown"): "whether the side notes show the help note (a person plays)",
    ("ui/side_notes.cpp", "match_shown"): "the match the side notes show (length, score, Crawford game)",
}

WARNING = re.compile(r"^(.*?):\d+:\d+: warning: variable '([^']+)' is non-const and globally accessible")


def tidy(clang_tidy, build_dir, src_dir, path):
    command = [clang_tidy, "--quiet", "--header-filter=.*/src/.*",
               "--checks=-*,cppcoreguidelines-avoid-non-const-global-variables", path]
    if build_dir == "-":
        command += ["--", "-std=c++20", "-I" + src_dir]
    else:
        command[1:1] = ["-p", build_dir]
    done = subprocess.run(command, capture_output=True, text=True)
    found = set()
    for line in done.stdout.splitlines():
        match = WARNING.match(line)
        if match:
            found.add((os.path.relpath(os.path.realpath(match.group(1)), src_dir), match.group(2)))
    if done.returncode != 0 and not found:
        sys.exit(f"clang-tidy failed on {path}:\n{done.stdout}{done.stderr}")
    return found


def main():
    clang_tidy, build_dir, src_dir = sys.argv[1], sys.argv[2], os.path.realpath(sys.argv[3])
    if shutil.which(clang_tidy) is None:
        print(f"{clang_tidy} not found: skipped")
        return 77
    sources = sorted(os.path.join(root, name) for root, _, names in os.walk(src_dir) for name in names
                     if name.endswith(".cpp") and os.path.dirname(root) == src_dir)
    found = set()
    with concurrent.futures.ThreadPoolExecutor(max_workers=3) as pool:
        for names in pool.map(lambda path: tidy(clang_tidy, build_dir, src_dir, path), sources):
            found |= names
    new = sorted(found - ALLOWED.keys())
    gone = sorted(ALLOWED.keys() - found) if build_dir != "-" else []
    for path, name in new:
        print(f"src/{path}: '{name}' is a new global: make it state with an owner, or list it here with its reason")
    for path, name in gone:
        print(f"src/{path}: '{name}' is no longer global: take it off the list (and the README's table)")
    if new or gone:
        return 1
    print(f"{len(found)} globals in {len(sources)} files, each listed with its reason")
    return 0


if __name__ == "__main__":
    sys.exit(main())

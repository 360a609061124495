#!/usr/bin/env python3
"""Fails when a binary holds code of the tools' library: any symbol the
library defines that the binary defines too. Usage: check_toolkit_apart.py
BINARY LIBRARY."""
import subprocess
import sys


def defined(path):
    out = subprocess.run(["nm", "--defined-only", "-C", path], capture_output=True, text=True, check=True).stdout
    names = set()
    for line in out.splitlines():
        parts = line.split(" ", 2)
        # Functions and data of the library's own, not the inline and
        # template code every user of a header may carry (weak symbols).
        if len(parts) == 3 and parts[1] in "TDBR":
            names.add(parts[2])
    return names


def main():
    binary, library = sys.argv[1], sys.argv[2]
    shared = sorted(defined(binary) & defined(library))
    if shared:
        print(f"{binary} holds {len(shared)} symbols of {library}, for example:")
        for name in shared[:10]:
            print("  " + name)
        return 1
    print(f"{binary}: none of the {len(defined(library))} symbols of {library}")
    return 0


if __name__ == "__main__":
    sys.exit(main())

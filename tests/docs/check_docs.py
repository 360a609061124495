#!/usr/bin/python3
"""The README and the manual page against the program: the usage line it
prints, every option of its help, and a manual page that formats cleanly.

usage: check_docs.py <path to velk>
"""

import os
import re
import shutil
import subprocess
import sys

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")


def run(binary, *args):
    p = subprocess.run([binary] + list(args), stdin=subprocess.DEVNULL, capture_output=True, text=True, timeout=10)
    return p.returncode, p.stdout


def manual_text(source):
    """The manual page's words without its font changes and escapes."""
    text = re.sub(r"\\f[BIRP]", "", source).replace("\\-", "-")
    lines = []
    for line in text.split("\n"):
        if line.startswith("."):
            parts = line.split(None, 1)
            line = parts[1] if len(parts) > 1 else ""
            line = re.sub(r'"', "", line)
            if parts[0] in (".BR", ".RB", ".IR", ".BI"):
                line = line.replace(" ", "")  # alternating fonts join their words
        lines.append(line)
    return "\n".join(lines)


def main():
    binary = os.path.abspath(sys.argv[1])
    failures = []
    readme = open(os.path.join(ROOT, "README.md")).read()
    source = open(os.path.join(ROOT, "doc", "velk.6")).read()
    manual = manual_text(source)

    status, usage = run(binary, "-x")
    usage = " ".join(usage.split())  # the usage may wrap to fit 80 columns
    if status != 2 or not usage.startswith("Usage: velk "):
        failures.append("velk -x: %d %r" % (status, usage))
    synopsis = usage[len("Usage: "):]
    if synopsis not in [line.strip() for line in readme.split("\n")]:
        failures.append("the README lacks the synopsis %r" % synopsis)
    if usage not in " ".join(readme.split()).replace("`", ""):
        failures.append("the README lacks the usage line %r" % usage)
    if usage not in manual:
        failures.append("the manual page lacks the usage line %r" % usage)

    options_section = source.split(".SH OPTIONS", 1)[-1].split("\n.SH ", 1)[0]
    status, help_text = run(binary, "--help")
    # Each short option, and each long form written after one ("-h, --help").
    options = re.findall(r"^  (-\w)", help_text, re.M) + re.findall(r"^  -\w[^,\n]*, (--\w+)", help_text, re.M)
    if status != 0 or len(options) < 6:
        failures.append("velk --help: %d %r" % (status, help_text))
    for option in options:
        if not re.search(r"^\| `%s[ `]" % re.escape(option), readme, re.M) and \
                not re.search(r"^\|.*`%s[ `]" % re.escape(option), readme, re.M):
            failures.append("the README's option table lacks %s" % option)
        if not re.search(r"^\.TP\n\.B[RI]? .*%s\b" % re.escape(option.replace("-", "\\-")), options_section, re.M):
            failures.append("the manual page's options lack %s" % option)

    # The computer's levels: both documents say what each one is.
    for level in ("-L 1", "-L 2"):
        if level not in readme:
            failures.append("the README does not describe %s" % level)
        if level not in manual:
            failures.append("the manual page does not describe %s" % level)

    if shutil.which("groff"):
        p = subprocess.run(["groff", "-man", "-ww", "-z", os.path.join(ROOT, "doc", "velk.6")],
                           capture_output=True, text=True)
        if p.returncode != 0 or p.stderr:
            failures.append("groff: %s" % p.stderr)

    for f in failures:
        print("FAIL " + f)
    if not failures:
        print("ok   the README and the manual page agree with the program")
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()

#!/usr/bin/env bash
# Start-up cost: the CPU time of velk -G 1 < /dev/null against a trivial
# static C program (main returns 0), run in turn on one core, as a ratio
# (scripts/cpu_ratio.py). With no binary named, builds build/velk; the
# options pass to cpu_ratio.py (--cpu, --rounds, --runs).
#   scripts/startup_bench.sh [path to velk] [options]
set -euo pipefail
cd "$(dirname "$0")/.."
if [ $# -eq 0 ] || [[ $1 == -* ]]; then
    cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
    ninja -C build velk >/dev/null
    set -- build/velk "$@"
fi
velk=$1
shift
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
echo 'int main(void) { return 0; }' > "$work/trivial.c"
"${CC:-cc}" -O2 -static -o "$work/trivial" "$work/trivial.c"
scripts/cpu_ratio.py "$@" "$velk -G 1" "$work/trivial"

#!/bin/sh
# Builds the libFuzzer targets with clang (AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs each for a number of seconds
# (first argument, default 60), starting from its seed corpus in
# tests/fuzz/corpus/<target>/. The corpus is copied to a temporary
# directory, so a run never writes into the repository. Exits non-zero
# as soon as a target crashes; the crashing input is left in
# build-fuzz/crashes/.
set -eu

seconds=${1:-60}
case $seconds in
    ''|*[!0-9]*) echo "usage: $0 [seconds]" >&2; exit 2 ;;
esac

root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build-fuzz

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DVELK_FUZZ=ON -DCMAKE_CXX_COMPILER=clang++ >/dev/null

targets=
for src in "$root"/tests/fuzz/fuzz_*.cpp; do
    targets="$targets $(basename "$src" .cpp)"
done
# shellcheck disable=SC2086
ninja -C "$build" $targets

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT INT TERM
mkdir -p "$build/crashes"

status=0
for target in $targets; do
    corpus=$work/$target
    mkdir -p "$corpus"
    if [ -d "$root/tests/fuzz/corpus/$target" ]; then
        cp -R "$root/tests/fuzz/corpus/$target/." "$corpus/"
    fi
    echo "== $target for ${seconds}s"
    if ! "$build/$target" -max_total_time="$seconds" -timeout=10 \
            -artifact_prefix="$build/crashes/$target-" -print_final_stats=1 "$corpus"; then
        echo "== $target FAILED (inputs in $build/crashes/)" >&2
        status=1
        break
    fi
done
exit $status

#!/usr/bin/env bash
# Configures and builds the velk binary alone in the build directory given
# (extra arguments go to CMake): no tests and no benchmarks, so neither
# GoogleTest, Google Benchmark, clang nor Python is needed. Each stage that
# has work to do says so on standard error and the build shows its progress;
# when everything is up to date it prints nothing.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="$1"
shift

log=$(mktemp)
trap 'rm -f "$log"' EXIT
if [ ! -f "$build/build.ninja" ]; then
    echo "velk: configuring the build in $build" >&2
    if ! cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELK_TESTS=OFF -DVELK_BENCH=OFF \
            "$@" >"$log" 2>&1; then
        cat "$log" >&2
        exit 1
    fi
fi
jobs=()
[ -n "${CMAKE_BUILD_PARALLEL_LEVEL:-}" ] && jobs=(-j "$CMAKE_BUILD_PARALLEL_LEVEL")
[ -x "$build/velk" ] || echo "velk: building velk" >&2
# Ninja's lines, less those it prints when there is nothing to build.
set +e
ninja -C "$build" "${jobs[@]}" velk 2>&1 |
    grep -v -e "^ninja: Entering directory" -e "Re-checking globbed directories" -e "^ninja: no work to do" >&2
status=${PIPESTATUS[0]}
set -e
exit "$status"

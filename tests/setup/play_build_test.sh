#!/usr/bin/env bash
# The build that ./velk.sh makes needs none of the test tools: it configures
# and builds with find_package(GTest) and find_package(benchmark) made to fail
# and no Python to be found, and the game then runs. The first build says
# what it does; a second run, with nothing to do, prints nothing.
set -euo pipefail
here="$(cd "$(dirname "$0")/../.." && pwd)"
build=$(mktemp -d)
trap 'rm -rf "$build"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

export CMAKE_BUILD_PARALLEL_LEVEL=2
without_test_tools=(-DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON
                    -DCMAKE_DISABLE_FIND_PACKAGE_Python3=ON -DVELK_PYTHON3=/nonexistent -DCMAKE_CXX_COMPILER=g++)

first=$("$here/scripts/build_play.sh" "$build/play" "${without_test_tools[@]}" 2>&1) || fail "the build failed: $first"
grep -q "^velk: configuring the build in $build/play" <<<"$first" || fail "no configure line: $first"
grep -q "^velk: building velk" <<<"$first" || fail "no build line: $first"
[ -x "$build/play/velk" ] || fail "no binary"
if ninja -C "$build/play" -t targets all | grep -q -e "^velk_tests:" -e "^velk_bench:"; then
    fail "the build has test programs"
fi

again=$("$here/scripts/build_play.sh" "$build/play" 2>&1) || fail "the second run failed: $again"
[ -z "$again" ] || fail "the second run printed: $again"

summary=$("$build/play/velk" -G 3 </dev/null)
[ "$summary" = "Played 3 game(s), white wins 2, black wins 4" ] || fail "-G 3 gave: $summary"
echo "ok: the play build needs no test tools and is quiet when up to date"

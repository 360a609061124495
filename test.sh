#!/usr/bin/env bash
# Sets up what is missing, builds velk and runs every test: the unit and
# end-to-end tests, the unit tests again under AddressSanitizer and
# UndefinedBehaviorSanitizer, and each fuzz target (VELK_FUZZ_SECONDS, 60 by default).
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
cd "$here"
scripts/setup.sh
jobs=$(nproc)

echo "== Release build: unit and end-to-end tests"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
ninja -C build
(cd build && ctest --output-on-failure -j "$jobs")

echo "== Sanitizer build: unit tests"
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVELK_SANITIZE=ON -DVELK_BENCH=OFF >/dev/null
ninja -C build-asan
(cd build-asan && ctest --output-on-failure -j "$jobs" -E '^(e2e|model)\.')

echo "== Fuzz targets"
scripts/fuzz.sh "${VELK_FUZZ_SECONDS:-60}"

#!/usr/bin/env bash
# Plays many self-play games (100,000 by default) in a sanitizer build and
# checks the board after every turn.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVELK_SANITIZE=ON -DVELK_BENCH=OFF >/dev/null
ninja -C build-asan velk_soak >/dev/null
build-asan/velk_soak "${1:-100000}"

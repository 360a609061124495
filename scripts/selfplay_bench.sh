#!/usr/bin/env bash
# Headless self-play rate of the whole program (velk -G n < /dev/null)
# against the same games played by the engine alone with the screen off,
# and the same run with -W, whose pacing has no effect without a terminal.
set -euo pipefail
cd "$(dirname "$0")/.."
games="${1:-5000}"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
ninja -C build velk velk_selfplay >/dev/null

start=$(date +%s.%N)
program=$(build/velk -G "$games" < /dev/null)
end=$(date +%s.%N)
engine=$(build/velk_selfplay "$games" --no-screen 2>/tmp/velk_engine_rate)
start_paced=$(date +%s.%N)
paced=$(build/velk -W -G "$games" < /dev/null)
end_paced=$(date +%s.%N)

engine_rate=$(awk '{print $(NF-1)}' /tmp/velk_engine_rate)
printf 'program: %s\nengine:  %s\n' "$program" "$engine"
awk -v g="$games" -v s="$start" -v e="$end" -v r="$engine_rate" 'BEGIN {
    p = g / (e - s);
    printf "velk -G %d: %.0f games/s; engine alone: %.0f games/s; ratio %.2f\n", g, p, r, p / r }'
awk -v g="$games" -v s="$start" -v e="$end" -v ps="$start_paced" -v pe="$end_paced" 'BEGIN {
    printf "velk -W -G %d: %.0f games/s; ratio to velk -G %d: %.2f\n", g, g / (pe - ps), g, (e - s) / (pe - ps) }'
[ "$program" = "$engine" ] || { echo "the two runs played different games" >&2; exit 1; }
[ "$program" = "$paced" ] || { echo "-W played different games" >&2; exit 1; }

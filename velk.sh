#!/usr/bin/env bash
# Sets up what is missing, builds velk and starts it with the given arguments.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
"$here/scripts/setup.sh"
cmake -S "$here" -B "$here/build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
ninja -C "$here/build" velk >/dev/null
exec "$here/build/velk" "$@"

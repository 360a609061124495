#!/usr/bin/env bash
# Installs what playing needs when it is missing, builds velk when it is out
# of date, installs velk and its manual page where the shell and man find
# them when they changed, and starts velk with the given arguments. The first
# run says what it installs and shows the build; later runs start the game
# at once.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
"$here/scripts/setup.sh" play
"$here/scripts/build_play.sh" "$here/build-play"
"$here/scripts/install_play.sh" "$here/build-play"
exec "$here/build-play/velk" "$@"

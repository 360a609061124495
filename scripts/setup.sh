#!/usr/bin/env bash
# Installs the Debian packages velk needs, when missing: with "play" only what
# building and playing need (compiler, CMake, Ninja, ncursesw); otherwise also
# what the tests, benchmarks and fuzz targets need (among them GNU Backgammon,
# which reads the match records in the tests). Works as root or through sudo.
set -euo pipefail

play=(cmake ninja-build g++ libncurses-dev)
rest=(pkg-config libgtest-dev libgmock-dev libbenchmark-dev python3 python3-pyte clang libclang-rt-dev clang-tidy gnubg)
if [ "${1:-all}" = play ]; then
    packages=("${play[@]}")
else
    packages=("${play[@]}" "${rest[@]}")
fi

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=()
if [ "$(id -u)" -ne 0 ]; then
    if ! command -v sudo >/dev/null; then
        echo "velk: these packages are missing: ${missing[*]}; install them as root (apt-get install)" >&2
        exit 1
    fi
    sudo=(sudo)
fi
echo "velk: installing ${missing[*]}" >&2
# apt's own lines and progress show (on standard error, like the rest of the
# set-up), so that a first run that takes a while says what it is doing.
"${sudo[@]}" apt-get update >&2
# sudo drops the environment, so the setting goes through env.
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y "${missing[@]}" >&2

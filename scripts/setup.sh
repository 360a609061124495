#!/usr/bin/env bash
# Installs the Debian packages velk needs to build and test, when missing.
set -euo pipefail

packages=(cmake ninja-build g++ pkg-config libncurses-dev libgtest-dev libgmock-dev libbenchmark-dev
          python3 python3-pyte clang libclang-rt-dev)

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}" >&2
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
$sudo apt-get update -qq >&2
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}" >&2

#!/usr/bin/env bash
# scripts/setup.sh against stand-ins for dpkg-query, apt-get, id and sudo:
# what it installs for playing and for everything, as root and through sudo
# (whose reset environment must not lose the non-interactive setting), with
# apt's output not made quiet, and its message when neither is possible.
set -euo pipefail
here="$(cd "$(dirname "$0")/../.." && pwd)"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

mkdir "$work/bin"
cat >"$work/bin/dpkg-query" <<'STUB'
#!/bin/sh
for p in $INSTALLED; do [ "$p" = "$3" ] && { echo "install ok installed"; exit 0; }; done
exit 1
STUB
cat >"$work/bin/apt-get" <<'STUB'
#!/bin/sh
echo "apt-get $* frontend=${DEBIAN_FRONTEND:-}" >>"$CALLS"
echo "apt-get says: $1"
STUB
cat >"$work/bin/id" <<'STUB'
#!/bin/sh
echo "$UID_NOW"
STUB
cat >"$work/bin/sudo" <<'STUB'
#!/bin/sh
echo "sudo" >>"$CALLS"
exec env -i PATH="$PATH" CALLS="$CALLS" "$@"
STUB
chmod +x "$work/bin/"*

all_packages="cmake ninja-build g++ libncurses-dev pkg-config libgtest-dev libgmock-dev libbenchmark-dev python3
              python3-pyte clang libclang-rt-dev clang-tidy gnubg"

# Runs setup.sh with the given mode, installed packages and user id; sudo is
# on the PATH unless told otherwise. Sets out, status and calls.
run_setup() {
    local mode=$1 installed=$2 uid=$3 path="$work/bin:/usr/bin:/bin"
    [ "${4:-}" = no-sudo ] && { mkdir -p "$work/nosudo"; cp "$work/bin/"{dpkg-query,apt-get,id} "$work/nosudo/";
                                path="$work/nosudo:/usr/bin:/bin"; }
    : >"$work/calls"
    set +e
    out=$(env -u DEBIAN_FRONTEND PATH="$path" INSTALLED="$installed" UID_NOW="$uid" CALLS="$work/calls" \
              "$here/scripts/setup.sh" "$mode" 2>&1)
    status=$?
    set -e
    calls=$(cat "$work/calls")
}

run_setup play "$all_packages" 0
if [ "$status" != 0 ] || [ -n "$out$calls" ]; then fail "all installed: $status $out $calls"; fi

run_setup play "g++ python3" 0
[ "$status" = 0 ] || fail "root: $out"
grep -q "installing cmake ninja-build libncurses-dev$" <<<"$out" || fail "root, the line: $out"
grep -q "^apt-get says: install$" <<<"$out" || fail "root, apt's own output: $out"
[ "$calls" = "apt-get update frontend=
apt-get install -y cmake ninja-build libncurses-dev frontend=noninteractive" ] || fail "root: $calls"

run_setup all "cmake ninja-build g++ libncurses-dev" 1000
[ "$status" = 0 ] || fail "sudo: $out"
[ "$calls" = "sudo
apt-get update frontend=
sudo
apt-get install -y pkg-config libgtest-dev libgmock-dev libbenchmark-dev python3 python3-pyte clang libclang-rt-dev clang-tidy gnubg frontend=noninteractive" ] ||
    fail "through sudo: $calls"

run_setup play "" 1000 no-sudo
if [ "$status" != 1 ] || [ -n "$calls" ]; then fail "no sudo: $status $calls"; fi
grep -q "cmake ninja-build g++ libncurses-dev.*as root" <<<"$out" || fail "no sudo, the message: $out"
echo "ok: setup.sh as root, through sudo, and without either"

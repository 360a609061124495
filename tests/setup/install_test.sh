#!/usr/bin/env bash
# scripts/install_play.sh, which ./velk.sh runs after the build: velk and its
# manual page land where the shell and man look, for root and for anyone
# else; velk is then a command; a second run is silent; a changed binary or
# page is installed again, with what to add to the PATH when its folder is
# not on it; a place that cannot be written only gets a message.
#
# usage: install_test.sh <path to velk>
# No run writes outside a temporary folder: root's /usr/local is reached
# under DESTDIR, and the user's home is a temporary one.
set -euo pipefail
here="$(cd "$(dirname "$0")/../.." && pwd)"
velk="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

mkdir "$work/bin"
cat >"$work/bin/id" <<'STUB'
#!/bin/sh
echo "$UID_NOW"
STUB
chmod +x "$work/bin/id"
# A copy of the script, the page and the build, so that the page and the
# binary can be changed.
mkdir -p "$work/tree/scripts" "$work/tree/doc" "$work/build"
cp "$here/scripts/install_play.sh" "$work/tree/scripts/"
cp "$here/doc/velk.6" "$work/tree/doc/"
cp "$velk" "$work/build/velk"

# Runs the script as the given user id with the given PATH (after the stubs)
# and home, and any NAME=value settings after them. Sets out and status.
run_install() {
    local uid=$1 path=$2 home=$3
    set +e
    out=$(env -u DESTDIR -u MANPATH PATH="$work/bin:$path" HOME="$home" UID_NOW="$uid" "${@:4}" \
              "$work/tree/scripts/install_play.sh" "$work/build" 2>&1)
    status=$?
    set -e
}

# Whether the installed file is the one given, and a program when it should be.
same() { cmp -s "$1" "$2" && { [ "${1##*/}" != velk ] || [ -x "$2" ]; }; }

# Root: /usr/local/bin and /usr/local/share/man/man6, under DESTDIR here;
# /usr/local/bin on the PATH, so nothing more to say.
run_install 0 /usr/local/bin:/usr/bin:/bin "$work/root-home" DESTDIR="$work/dest"
[ "$status" = 0 ] || fail "root: $status $out"
same "$work/build/velk" "$work/dest/usr/local/bin/velk" || fail "root: no velk: $out"
same "$work/tree/doc/velk.6" "$work/dest/usr/local/share/man/man6/velk.6" || fail "root: no page: $out"
[ "$out" = "velk: installed velk as $work/dest/usr/local/bin/velk
velk: installed the manual page as $work/dest/usr/local/share/man/man6/velk.6 (man 6 velk)" ] ||
    fail "root, the lines: $out"

# Root without /usr/local/bin on the PATH: what to add.
run_install 0 /usr/bin:/bin "$work/root-home" DESTDIR="$work/dest2"
# shellcheck disable=SC2016  # the line as the user types it
grep -qF 'velk: /usr/local/bin is not on the PATH, so the shell does not find velk; add it with: export PATH="/usr/local/bin:$PATH"' <<<"$out" ||
    fail "root off the PATH: $out"

# A user: ~/.local/bin and ~/.local/share/man/man6, where man looks once
# ~/.local/bin is on the PATH. velk is then a command there.
home="$work/home"
user_path="$home/.local/bin:/usr/bin:/bin"
run_install 1000 "$user_path" "$home"
[ "$status" = 0 ] || fail "user: $status $out"
same "$work/build/velk" "$home/.local/bin/velk" || fail "user: no velk: $out"
same "$work/tree/doc/velk.6" "$home/.local/share/man/man6/velk.6" || fail "user: no page: $out"
[ "$(grep -c . <<<"$out")" = 2 ] || fail "user, two lines: $out"
grep -q "^velk: installed velk as $home/.local/bin/velk$" <<<"$out" || fail "user, where velk is: $out"
summary=$(cd "$work" && env PATH="$user_path" velk -G 3 </dev/null) || fail "velk is not a command: $summary"
[ "$summary" = "Played 3 game(s), white wins 2, black wins 4" ] || fail "velk -G 3 by name gave: $summary"
if command -v man >/dev/null; then
    [ "$(env -u MANPATH HOME="$home" PATH="$user_path" man -w 6 velk)" = "$home/.local/share/man/man6/velk.6" ] ||
        fail "man does not find the user's page"
fi

# Nothing changed: nothing to do and nothing said.
run_install 1000 "$user_path" "$home"
if [ "$status" != 0 ] || [ -n "$out" ]; then fail "the second run: $status $out"; fi

# A build that changed velk: velk alone is installed again.
printf '\n' >>"$work/build/velk"
run_install 1000 "$user_path" "$home"
[ "$status" = 0 ] || fail "changed velk: $status $out"
same "$work/build/velk" "$home/.local/bin/velk" || fail "the changed velk is not installed"
[ "$out" = "velk: installed velk as $home/.local/bin/velk" ] || fail "changed velk, the line: $out"

# A changed velk and page, without ~/.local/bin on the PATH: what to add to
# it, and how to read the page meanwhile.
printf '\n' >>"$work/build/velk"
echo ".\\\" changed" >>"$work/tree/doc/velk.6"
mkdir "$work/no-pages"  # so that no page installed elsewhere on this machine is found
run_install 1000 /usr/bin:/bin "$home" MANPATH="$work/no-pages"
[ "$status" = 0 ] || fail "changed, off the PATH: $status $out"
same "$work/build/velk" "$home/.local/bin/velk" || fail "off the PATH: velk not installed"
same "$work/tree/doc/velk.6" "$home/.local/share/man/man6/velk.6" || fail "the changed page is not installed"
grep -qF "velk: $home/.local/bin is not on the PATH, so the shell does not find velk; add it with: export PATH=\"\$HOME/.local/bin:\$PATH\"" <<<"$out" ||
    fail "off the PATH, what to add: $out"
if command -v man >/dev/null; then
    grep -q "man -l $home/.local/share/man/man6/velk.6" <<<"$out" || fail "no way to read it: $out"
fi
left=$(find "$home/.local" -type f ! -name velk ! -name velk.6)
[ -z "$left" ] || fail "files left beside: $left"

# A place that cannot be written (here ~/.local is a file): a message for
# each, and the game still starts.
mkdir "$work/blocked"
touch "$work/blocked/.local"
run_install 1000 /usr/bin:/bin "$work/blocked"
[ "$status" = 0 ] || fail "blocked: $status $out"
grep -q "cannot install velk in $work/blocked/.local/bin; run it as $work/build/velk" <<<"$out" || fail "blocked velk: $out"
grep -q "cannot install the manual page.*man -l $work/tree/doc/velk.6" <<<"$out" || fail "blocked page: $out"
echo "ok: install_play.sh for root and for a user, once, again when changed, off the PATH, and when it cannot"

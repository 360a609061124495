#!/usr/bin/env bash
# Installs velk as built in the build directory given, and its manual page,
# where the shell and man find them: under /usr/local for root, under
# ~/.local for anyone else (bin/velk, share/man/man6/velk.6). Each file is
# copied only when it is missing there or differs, so a build that changed
# nothing installs nothing and prints nothing. Says on standard error what it
# installed, and what to add to the PATH when that bin folder is not on it.
# Nothing here stops the game: what cannot be installed only gets a message.
# DESTDIR, when set, goes in front of the folders.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="$1"
program="$build/velk"
page="$here/doc/velk.6"
# shellcheck disable=SC2016  # the line to add to the PATH, as the user types it
if [ "$(id -u)" -eq 0 ]; then
    prefix=/usr/local
    path_line='export PATH="/usr/local/bin:$PATH"'
else
    prefix="$HOME/.local"
    path_line='export PATH="$HOME/.local/bin:$PATH"'
fi
bin_dir="$prefix/bin"
man_dir="$prefix/share/man/man6"

# Copies a file to its place unless the same bytes are there already: through
# a new file beside the old one, renamed over it, so that a velk started from
# there goes on undisturbed. Status 0: copied; 1: already there; 2: failed.
put_in_place() {
    local from=$1 to=$2 mode=$3 new=""
    cmp -s "$from" "$to" && return 1
    if { mkdir -p "$(dirname "$to")" && new=$(mktemp "$to.XXXXXX") && cp "$from" "$new" &&
         chmod "$mode" "$new" && mv -f "$new" "$to"; } 2>/dev/null; then
        return 0
    fi
    [ -z "$new" ] || rm -f "$new" 2>/dev/null || true
    return 2
}

installed=0
put_in_place "$program" "${DESTDIR:-}$bin_dir/velk" 755 || installed=$?
case $installed in
0) echo "velk: installed velk as ${DESTDIR:-}$bin_dir/velk" >&2
   case ":$PATH:" in
   *":$bin_dir:"* | *":$bin_dir/:"*) ;;
   *) echo "velk: $bin_dir is not on the PATH, so the shell does not find velk; add it with: $path_line" >&2 ;;
   esac ;;
2) echo "velk: cannot install velk in $bin_dir; run it as $program" >&2 ;;
esac

installed=0
put_in_place "$page" "${DESTDIR:-}$man_dir/velk.6" 644 || installed=$?
case $installed in
0) echo "velk: installed the manual page as ${DESTDIR:-}$man_dir/velk.6 (man 6 velk)" >&2
   if [ -z "${DESTDIR:-}" ] && command -v man >/dev/null && ! man -w 6 velk >/dev/null 2>&1; then
       echo "velk: man does not look in $man_dir (it does once $bin_dir is on the PATH); meanwhile: man -l $man_dir/velk.6" >&2
   fi ;;
2) echo "velk: cannot install the manual page in $man_dir; read it with: man -l $page" >&2 ;;
esac
exit 0

#!/bin/bash
# The program as a user starts it: opens the document named on the command line in a temporary home,
# is closed by one window manager's close of its main window sent the moment that window first shows,
# and must end by itself with status 0, without a sanitizer report, with the document first among the
# recent files of the preferences it wrote: the document opens, then the program quits.
# With a row count, each column of the document gets that many rows more, and the close comes while
# the opening's progress window shows over the main window (titled with the document's name): the
# quit waits for the open.
# Usage: smoke.sh <program> <close_window helper> <document> <source folder> [rows to add]
set -u
program=$1
helper=$2
document=$3
source=$4
rows=${5:-0}
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
export HOME="$home" XDG_CACHE_HOME="$home/.cache"
log="$home/run.log"
# shellcheck source=common.sh
. "$source/tests/smoke/common.sh"

over=()
if [ "$rows" -gt 0 ]; then
    long="$home/long_open.ckdx"
    awk -v rows="$rows" '/^<\/ColumnCells>/ { for (i = 0; i < rows; ++i) print i } { print }' "$document" >"$long" ||
        exit 1
    document=$long
    over=("$(basename "$long" .ckdx)")
fi

cd "$source/Source/Linux/project" || exit 1
"$program" "$document" >"$log" 2>&1 &
pid=$!
program_ended() { ! kill -0 "$pid" 2>/dev/null; }
if ! "$helper" "$pid" "" 60 "${over[@]}"; then
    kill "$pid" 2>/dev/null
    wait "$pid"
    cat "$log"
    exit 1
fi
if ! wait_until 60 program_ended; then
    echo "the program still runs 60 s after the window manager's close"
    kill "$pid" 2>/dev/null
    wait "$pid"
    cat "$log"
    exit 1
fi
wait "$pid"
status=$?
failed=0
if [ "$status" -ne 0 ]; then
    echo "exit status $status"
    failed=1
fi
if grep -q "ERROR: AddressSanitizer\|ERROR: LeakSanitizer\|runtime error:" "$log"; then
    echo "sanitizer report"
    failed=1
fi
prefs="$home/.Kestrom/DatrionPro/prefs.ini"
first=$(grep -m1 '^RecentFileNames0' "$prefs" 2>/dev/null | sed 's/^[^=]*=//')
case "$first" in
*"$(basename "$document")"*) ;;
*)
    echo "first recent file: '$first'"
    failed=1
    ;;
esac
if [ "$failed" -ne 0 ]; then
    cat "$log"
    [ -f "$prefs" ] && cat "$prefs"
fi
exit "$failed"

#!/bin/sh
# The program as a user starts it: opens the document named on the command line in a temporary home,
# is closed by the window manager's close message, and must end with status 0, without a sanitizer
# report, with the document first among the recent files of the preferences it wrote.
# Usage: smoke.sh <program> <close_window helper> <document> <source folder>
set -u
program=$1
helper=$2
document=$3
source=$4
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
export HOME="$home" XDG_CACHE_HOME="$home/.cache"
log="$home/run.log"

cd "$source/Source/Linux/project" || exit 1
"$program" "$document" >"$log" 2>&1 &
pid=$!
title=$(basename "$document" .ckdx)
if ! "$helper" "$pid" "$title" 60; then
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

#!/usr/bin/env bash
# A quit as a user meets it: the real program opens a small document, unchanged, and Ctrl+Q is pressed
# on its window; the window must go and the program must end within the bound (seconds, generous for
# a sanitized build on a loaded machine), with status 0 and its preferences written. Each figure is
# printed. The program is this script's child, so its end is seen as it happens; the leak check's
# report at exit is not timed (the test runs with it off).
# Usage: quit_time.sh <program> <document> <source folder> [bound in seconds, 2.0]
set -u
source "$(dirname "$0")/common.sh"
program=$1
document=$2
source=$3
bound=${4:-2.0}
work=$(mktemp -d)
pid=
trap end_programs EXIT

now() {
    date +%s.%N
}

mkdir -p "$work/home"
(cd "$source/Source/Linux/project" &&
    exec env HOME="$work/home" XDG_CACHE_HOME="$work/home/.cache" "$program" "$document" >"$work/run.log" 2>&1) &
pid=$!
# The main window's title: the opening's progress window is titled with the document's name too.
title="^Datrion Pro - $(basename "$document" .ckdx)"
main_window() {
    program_windows "$pid" "$title" | head -1
}
main_window_shown() {
    test -n "$(main_window)"
}
wait_until 120 main_window_shown || fail "the main window did not show"
window=$(main_window)
# Start-up work queued behind the first showing (the recovery check, the first drawing) is done.
sleep 3
xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus --sync "$window"
start=$(now)
xdotool key --clearmodifiers ctrl+q
gone=
while kill -0 "$pid" 2>/dev/null; do
    if [ -z "$gone" ] && ! xwininfo -id "$window" 2>/dev/null | grep -q IsViewable; then
        gone=$(now)
    fi
    elapsed=$(echo "$(now) - $start" | bc)
    if [ "$(echo "$elapsed > 30" | bc)" -eq 1 ]; then
        fail "the program still runs 30 s after Ctrl+Q"
    fi
    sleep 0.01
done
ended=$(now)
wait "$pid"
status=$?
pid=
[ -z "$gone" ] && gone=$ended
window_s=$(echo "$gone - $start" | bc)
process_s=$(echo "$ended - $start" | bc)
printf 'window gone after %.2f s, program ended after %.2f s (bound %s s)\n' "$window_s" "$process_s" "$bound"
[ "$status" -eq 0 ] || fail "exit status $status"
# What a quit keeps is kept: the preferences with the window's place (the fresh home has none before).
[ -n "$(find "$work/home" -name prefs.ini 2>/dev/null)" ] || fail "the quit wrote no preferences"
if grep -q "ERROR: AddressSanitizer\|ERROR: LeakSanitizer\|runtime error:" "$work/run.log"; then
    fail "sanitizer report"
fi
[ "$(echo "$process_s < $bound" | bc)" -eq 1 ] || fail "the quit took ${process_s} s"
exit 0

#!/usr/bin/env bash
# The application-error report as a user meets it, with the real program on the test's own display:
# 1. The Debug menu's assertion test shows the report window; its button starts the (stand-in)
#    browser on the written report at every click; OK ends the program with the assertion status.
# 2. A damaged document named on the command line gets a plain message box that offers its damage
#    report; after OK the program goes on with an untitled document.
# Usage: app_error.sh <program> <document to damage> <source folder> [folder for screenshots]
set -u
source "$(dirname "$0")/common.sh"
program=$1
fixture=$2
source=$3
shots=${4:-}
work=$(mktemp -d)
pids=()
trap end_programs EXIT

window() {
    program_windows "$pid" "$1" | head -1
}
has_window() {
    [ -n "$(window "$1")" ]
}
lines() {
    [ -f "$work/browser.txt" ] && [ "$(wc -l <"$work/browser.txt")" -ge "$1" ]
}
shoot() {
    [ -n "$shots" ] && xwd -root -silent | convert xwd:- "$shots/$1.png"
}
ended() {
    [ -f "$work/status" ]
}

# The program's folder tree, a home, and a browser that writes the address it was given.
mkdir -p "$work/home" "$work/bin"
make_program_tree "$work" "$source"
printf '#!/bin/sh\nprintf "%%s\\n" "$1" >>"%s/browser.txt"\n' "$work" >"$work/bin/x-www-browser"
chmod +x "$work/bin/x-www-browser"

start_program() {
    rm -f "$work/status" "$work/browser.txt"
    (cd "$work/top/Source/Linux/project" &&
        HOME="$work/home" XDG_CACHE_HOME="$work/home/.cache" PATH="$work/bin:$PATH" DATRION_DEBUG_MENU=1 \
            "$program" "$@" >"$work/run.log" 2>&1
        echo $? >"$work/status") &
    local parent=$!
    pids+=("$parent")
    wait_until 10 test -n "$(pgrep -P "$parent")" || fail "the program did not start"
    pid=$(pgrep -P "$parent" | head -1)
    pids=("$pid" "${pids[@]}")
    wait_until 60 has_window "Datrion Pro" || fail "no main window"
}

# The report window's buttons, from its top left corner (the shipped layout).
# The pointer rests on the button a moment first: GTK takes a click only on a button it knows the
# pointer is over.
click_in() {
    local x y
    eval "$(xdotool getwindowgeometry --shell "$1")"
    x=$((X + $2))
    y=$((Y + $3))
    xdotool mousemove --sync "$x" "$y"
    sleep 0.4
    xdotool click 1
}

# 1. The assertion test of the Debug menu.
start_program
main=$(window "Datrion Pro")
xdotool windowfocus "$main"
sleep 0.5
xdotool key F10
sleep 0.5
xdotool key Left
sleep 0.5
xdotool key Down Down Down Return
wait_until 20 has_window "Application Error" || fail "no report window after the assertion test"
report=$(window "Application Error")
sleep 1
shoot app-error-assertion
click_in "$report" 233 242
wait_until 10 lines 1 || fail "the report button started no browser"
click_in "$report" 233 242
wait_until 10 lines 2 || fail "the second click started no browser"
page=$(head -1 "$work/browser.txt")
[ "$(sed -n 2p "$work/browser.txt")" = "$page" ] || fail "the two clicks opened different pages"
grep -q "ActivateHandler" "$page" || fail "the opened page is not the report: $page"
has_window "Application Error" || fail "the report window closed after its button"
click_in "$report" 397 242
wait_until 20 ended || fail "the program did not end after OK"
[ "$(cat "$work/status")" = 70 ] || fail "exit status $(cat "$work/status"), not 70"

# 2. A damaged document: a plain message box titled with the program's name, its report offered.
head -c 1200 "$fixture" >"$work/Damaged_Lab.ckdx"
start_program "$work/Damaged_Lab.ckdx"
wait_until 30 has_window "^Datrion Pro$" || fail "no message for the damaged document"
box=$(window "^Datrion Pro$")
sleep 1
shoot app-error-damaged
eval "$(xdotool getwindowgeometry --shell "$box")"
# Open Error Report and OK, at the box's bottom right.
click_in "$box" $((WIDTH - 251)) $((HEIGHT - 25))
wait_until 10 lines 1 || fail "the report button started no browser"
grep -q "DamageReport-" "$work/browser.txt" || fail "the opened page is not the damage report"
eval "$(xdotool getwindowgeometry --shell "$box")"
click_in "$box" $((WIDTH - 86)) $((HEIGHT - 25))
wait_until 10 bash -c "! xdotool search --onlyvisible --name '^Datrion Pro\$' >/dev/null 2>&1" ||
    fail "the message stayed"
sleep 1
ended && fail "the program ended after the damaged document"
has_window "Datrion Pro" || fail "no main window after the damaged document"
echo "PASS"

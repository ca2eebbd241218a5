#!/usr/bin/env bash
# A broken install as a person meets it: the real program started from a tree without its support
# files. One message names what is missing and where it was looked for; once it is answered the
# program ends with a non-zero status, and no other message follows (none per missing text).
# Usage: broken_install.sh <program>
set -u
source "$(dirname "$0")/common.sh"
program=$1
work=$(mktemp -d)
pid=
trap end_programs EXIT

# A build tree's folders with nothing in them: no Support folder anywhere.
mkdir -p "$work/home" "$work/top/Source/Linux/project"
(cd "$work/top/Source/Linux/project" &&
    exec env HOME="$work/home" XDG_CACHE_HOME="$work/home/.cache" "$program" >"$work/run.log" 2>&1) &
pid=$!

windows() {
    program_windows "$pid" "" | wc -l
}
shown() {
    [ "$(windows)" -ge 1 ]
}
wait_until 90 shown || fail "no message showed"
sleep 2
[ "$(windows)" -eq 1 ] || fail "$(windows) windows showed, one message was expected"
grep -q "Error opening support file: .*LocalizableStrings.txt" "$work/run.log" ||
    fail "the message does not name the missing file"
xdotool key --window "$(program_windows "$pid" "" | head -1)" Return
ended() {
    ! kill -0 "$pid" 2>/dev/null
}
wait_until 30 ended || fail "the program did not end after the message; $(windows) windows show"
wait "$pid"
status=$?
pid=
[ "$status" -ne 0 ] || fail "the program ended with status 0"
[ "$status" -lt 128 ] || fail "the program ended by a signal ($status)"
! grep -q "Error finding text string for" "$work/run.log" || fail "a message per missing text followed"
echo "PASS: one message, status $status"

#!/usr/bin/env bash
# Two running copies of one user keep their own autosaves, with the real program on two X displays
# (the test's own and a second one it starts): each copy edits its document and autosaves it; the
# second start offers neither copy's live work. The first copy is killed (SIGKILL) and the second is
# saved and quit normally: its pair goes, the killed one's stays. The next start offers the killed
# copy's work, and only it, under its own name; Save writes that document's own file.
# The autosave timer counts whole minutes: the copies run on a clock 60 times faster (the
# fast_clock library, preloaded).
# Usage: two_copies.sh <program> <fast_clock library> <document with a data table> <source folder>
set -u
source "$(dirname "$0")/common.sh"
program=$1
fast_clock=$2
fixture=$3
source=$4
require_absolute_paths program fast_clock fixture source
work=$(mktemp -d)
programs=()
parents=()
second_server=
cleanup() {
    exec 2>/dev/null
    for id in "${programs[@]}"; do
        kill -9 "$id"
    done
    for parent in "${parents[@]}"; do
        kill -9 "$parent"
    done
    [ -n "$second_server" ] && kill "$second_server"
    wait
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*"
    echo "autosave folder: $(ls -l "$autosaves" 2>&1)"
    for log in "$work"/run*.log; do
        [ -f "$log" ] && { echo "== $log"; cat "$log"; }
    done
    exit 1
}

# The copies: their process IDs and displays, by name (one, two, three).
declare -A pid_of display_of

ended() {
    grep -q '^[^)]*) [ZX]' "/proc/$1/stat" 2>/dev/null || [ ! -e "/proc/$1" ]
}
# The visible windows of a copy whose title matches the pattern.
windows() {
    DISPLAY=${display_of[$1]} program_windows "${pid_of[$1]}" "$2"
}
titles() {
    local window title
    for window in $(windows "$1" ''); do
        title=$(DISPLAY=${display_of[$1]} xdotool getwindowname "$window")
        echo "${title:-(no title)}"
    done
}
has_window() {
    ended "${pid_of[$1]}" && fail "copy $1 ended; it showed: $(titles "$1" | tr '\n' ';')"
    windows "$1" "$2" >/dev/null
}
# Only the given titles (one pattern each) are shown by the copy.
expect_only_windows() {
    local copy=$1 shown
    shift
    shown=$(titles "$copy")
    [ "$(printf '%s\n' "$shown" | grep -c .)" -eq $# ] || fail "copy $copy shows: $(printf '%s; ' "$shown")"
    for pattern in "$@"; do
        printf '%s\n' "$shown" | grep -q "$pattern" || fail "copy $copy shows no '$pattern' among: $shown"
    done
}
on() {
    local copy=$1
    shift
    DISPLAY=${display_of[$copy]} "$@" 2>/dev/null
}

mkdir -p "$work/home/.Kestrom/DatrionPro" "$work/documents"
make_program_tree "$work" "$source"
printf '[Application]\nAutoSaveEnabled=1\nMainWindowPosition=0 0 800 640\nMainWindowState=1\n' >"$work/home/.Kestrom/DatrionPro/prefs.ini"
cp "$fixture" "$work/documents/first.ckdx"
cp "$fixture" "$work/documents/second.ckdx"
autosaves=$work/home/.cache/DatrionPro/AutoSave
runs=0

# Starts a copy on a display under a parent that never reaps it: once killed it stays a zombie.
start_copy() {
    local copy=$1 display=$2
    shift 2
    runs=$((runs + 1))
    local log=$work/run$runs.log
    (cd "$work/top/Source/Linux/project" &&
        DISPLAY=$display HOME="$work/home" XDG_CACHE_HOME="$work/home/.cache" LD_PRELOAD="$fast_clock" \
            exec sh -c '"$@" >"$0" 2>&1 & echo $! >"$0.pid"; exec sleep 300' "$log" "$program" "$@") &
    parents+=($!)
    wait_until 10 test -s "$log.pid" || fail "copy $copy did not start"
    pid_of[$copy]=$(cat "$log.pid")
    display_of[$copy]=$display
    programs+=("${pid_of[$copy]}")
}

# The copy's autosave document (empty when it has none).
autosave_of() {
    ls "$autosaves"/AutoSaveRecovery-*-"${pid_of[$1]}"-*.ckdx 2>/dev/null | head -n 1
}
# The copy's pair is complete and newer than its edit.
autosaved() {
    local document
    document=$(autosave_of "$1")
    [ -n "$document" ] && [ "$document" -nt "$work/edited-$1" ] && [ -s "$document.bin" ] &&
        [ -e "$document.lock" ] && ! ls "$autosaves"/*.new >/dev/null 2>&1 &&
        zcat -f "$document" | grep -q '</Document>'
}

# Types a number into a table cell of the copy's main window, then waits for its autosave.
edit_and_autosave() {
    local copy=$1 name=$2 value=$3 main
    main=$(windows "$copy" "^Datrion Pro - $name")
    on "$copy" xdotool mousemove --window "$main" 311 333 click 1
    sleep 0.3
    on "$copy" xdotool type --delay 40 "$value"
    on "$copy" xdotool key Return Escape
    wait_until 10 has_window "$copy" "^Datrion Pro - $name\*$" || fail "the edit left copy $copy unmodified"
    touch "$work/edited-$copy"
    sleep 0.5
    wait_until 40 autosaved "$copy" || fail "copy $copy wrote no autosave"
}

column_cells() {
    zcat -f "$2" | awk -v name="$1" '
        /<DataObjectName>/ { inColumn = ($0 ~ "<DataObjectName>" name "</DataObjectName>") }
        /<\/ColumnCells>/ { inCells = 0 }
        inColumn && inCells { print }
        /<ColumnCells>/ { inCells = 1 }'
}

# A second display for the second copy.
for number in $(seq 150 250); do
    [ -e "/tmp/.X$number-lock" ] || [ -e "/tmp/.X11-unix/X$number" ] && continue
    Xvfb ":$number" -screen 0 1280x1024x24 -noreset -nolisten tcp >/dev/null 2>&1 &
    second_server=$!
    if wait_until 10 xdpyinfo -display ":$number" >/dev/null 2>&1; then
        second=":$number"
        break
    fi
    kill "$second_server" 2>/dev/null
    second_server=
done
[ -n "${second:-}" ] || fail "no second display"

# ---- Two copies at once, each with its own autosave.
start_copy one "$DISPLAY" "$work/documents/first.ckdx"
wait_until 60 has_window one '^Datrion Pro - first.ckdx' || fail "no first window: $(titles one)"
edit_and_autosave one first.ckdx 77.25
start_copy two "$second" "$work/documents/second.ckdx"
wait_until 60 has_window two '^Datrion Pro - second.ckdx' || fail "no second window: $(titles two)"
# The first copy lives: its work is not offered.
sleep 1.5
expect_only_windows two '^Datrion Pro - second.ckdx$'
edit_and_autosave two second.ckdx 55.5
first_pair=$(autosave_of one)
second_pair=$(autosave_of two)
[ "$first_pair" != "$second_pair" ] || fail "the copies share one pair"

# ---- The first is killed, the second saved and quit.
kill -9 "${pid_of[one]}"
wait_until 10 ended "${pid_of[one]}" || fail "the killed copy did not end"
main=$(windows two '^Datrion Pro - ')
on two xdotool mousemove --window "$main" 450 300 click 1
on two xdotool key ctrl+s
wait_until 20 has_window two '^Datrion Pro - second.ckdx$' || fail "the second copy did not save: $(titles two)"
on two xdotool key ctrl+q
wait_until 30 ended "${pid_of[two]}" || fail "the second copy did not quit: $(titles two)"
for suffix in "" .bin .info .lock; do
    [ -e "$second_pair$suffix" ] && fail "the quit copy left $second_pair$suffix"
done
[ -s "$first_pair" ] && [ -s "$first_pair.bin" ] && [ -e "$first_pair.lock" ] ||
    fail "the quit copy touched the killed copy's pair"

# ---- The next start offers the killed copy's work, and only it.
start_copy three "$DISPLAY"
wait_until 60 has_window three '^Recovered Data$' || fail "no recovery offer: $(titles three)"
sleep 0.5
expect_only_windows three '^Recovered Data$' '^Datrion Pro - '
offer=$(windows three '^Recovered Data$')
on three xdotool mousemove --window "$offer" 273 100 click 1
wait_until 30 has_window three '^Datrion Pro - first.ckdx\*$' || fail "not recovered under its name: $(titles three)"
# No second offer follows.
sleep 1.5
expect_only_windows three '^Datrion Pro - first.ckdx\*$'
[ -s "$first_pair" ] || fail "the recovered pair went before the work was saved"
main=$(windows three '^Datrion Pro - ')
on three xdotool mousemove --window "$main" 450 300 click 1
on three xdotool key ctrl+s
wait_until 20 has_window three '^Datrion Pro - first.ckdx$' || fail "not saved: $(titles three)"
[ -e "$first_pair" ] && fail "the recovered pair is still there after the save"
[ "$(column_cells Position "$work/documents/first.ckdx" | sed -n 46p)" = 77.25 ] ||
    fail "the killed copy's edit is not in its document"
[ "$(column_cells Position "$work/documents/second.ckdx" | sed -n 46p)" = 55.5 ] ||
    fail "the quit copy's saved edit is lost"
on three xdotool key ctrl+q
wait_until 30 ended "${pid_of[three]}" || fail "the third copy did not quit"
ls "$autosaves"/AutoSaveRecovery-* >/dev/null 2>&1 && fail "autosave files are left after every copy ended"
echo "two copies: passed"
exit 0

#!/usr/bin/env bash
# Crash recovery as a user meets it, with the real program on the test's own X display.
# 1. Cells and a page object are edited through the window, the autosave pair is written, the
#    program is killed (SIGKILL) and started again: it offers the autosave, the document it opens
#    comes back under its own name, unsaved, and File > Save writes its own file with every edit.
# 2. The program is killed after an edit but before any autosave: the next start offers nothing and
#    the document file is as it was.
# 3. The program ends on a failed check (the Debug menu's assertion test) after an edit and before any
#    autosave: its autosave pair, naming the failed check, is written before the report shows; the
#    next start offers it back, and File > Save writes the edit (the pair keeps the cells in its
#    binary part, so the edit is read from the saved document).
# Each killed program stays a zombie while the next one starts, and neither start may ask whether
# to quit because another copy runs.
# The autosave timer counts whole minutes: the first case runs the program on a clock 60 times
# faster (the fast_clock library, preloaded). The second runs at the normal pace, so that no
# autosave can come before the kill.
# Usage: recovery.sh <program> <fast_clock library> <document with a data table> <source folder>
#        [folder for screenshots]
set -u
source "$(dirname "$0")/common.sh"
program=$1
fast_clock=$2
fixture=$3
source=$4
shots=${5:-}
require_absolute_paths program fast_clock fixture source
work=$(mktemp -d)
# Each program's parent never reaps it: a program's ID stays its own (a zombie's) until its parent
# ends, so the programs go first.
programs=()
parents=()
cleanup() {
    exec 2>/dev/null
    for id in "${programs[@]}"; do
        kill -9 "$id"
    done
    for parent in "${parents[@]}"; do
        kill -9 "$parent"
    done
    wait
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*"
    for log in "$work"/*/run*.log; do
        [ -f "$log" ] && { echo "== $log"; cat "$log"; }
    done
    exit 1
}

# The visible windows of the running program whose title matches the pattern.
windows() {
    program_windows "$pid" "$1"
}
# The titles the program showed at the last look, for the report when it ends unexpectedly.
last_titles=
has_window() {
    if grep -q '^[^)]*) [ZX]' "/proc/$pid/stat" 2>/dev/null; then
        echo "last windows shown: $last_titles"
        echo "DISPLAY=$DISPLAY; copies of the program, with their state and display:"
        for other in $(pgrep -f "$program"); do
            echo "  $other $(cut -d' ' -f3 "/proc/$other/stat" 2>/dev/null)" \
                "$(tr '\0' '\n' <"/proc/$other/environ" 2>/dev/null | grep '^DISPLAY=')"
        done
        fail "the program ended"
    fi
    last_titles=$(titles | tr '\n' ';')
    windows "$1" >/dev/null
}
# Every visible window's title, one a line ("(no title)" for none).
titles() {
    local window title
    for window in $(windows ''); do
        title=$(xdotool getwindowname "$window")
        echo "${title:-(no title)}"
    done
}

shoot() {
    [ -n "$shots" ] && xwd -root -silent | convert xwd:- "$shots/$1.png"
}

# A case's own world: a home whose preferences keep autosave on (its cache folder holds the autosave
# pairs, one for each running copy), the program's folder tree and a copy of the document.
make_world() {
    world=$work/$1
    mkdir -p "$world/home/.Kestrom/DatrionPro" "$world/documents"
    make_program_tree "$world" "$source"
    printf '[Application]\nAutoSaveEnabled=1\nMainWindowPosition=0 0 800 640\nMainWindowState=1\n' >"$world/home/.Kestrom/DatrionPro/prefs.ini"
    cp "$fixture" "$world/documents/"
    document=$world/documents/$(basename "$fixture")
    autosaves=$world/home/.cache/DatrionPro/AutoSave
    runs=0
}

# Starts the program (with the given preload, then its arguments) under a parent that never reaps
# it: once killed it stays a zombie, as it may while its launcher has not noticed.
start_program() {
    local preload=$1
    shift
    runs=$((runs + 1))
    log=$world/run$runs.log
    (cd "$world/top/Source/Linux/project" &&
        HOME="$world/home" XDG_CACHE_HOME="$world/home/.cache" LD_PRELOAD="$preload" \
            DATRION_DEBUG_MENU="${debug_menu:-}" \
            exec sh -c '"$@" >"$0" 2>&1 & echo $! >"$0.pid"; exec sleep 300' "$log" "$program" "$@") &
    parents+=($!)
    wait_until 10 test -s "$log.pid" || fail "the program did not start"
    pid=$(cat "$log.pid")
    programs+=("$pid")
}

# The autosave document of the running program's pair (empty when it has none).
own_autosave() {
    ls "$autosaves"/AutoSaveRecovery-*-"$pid"-*.ckdx 2>/dev/null | head -n 1
}
# Whether any autosave document is in the user's folder.
any_autosave() {
    ls "$autosaves"/AutoSaveRecovery-*.ckdx >/dev/null 2>&1
}

kill_program() {
    kill -9 "$pid"
    wait_until 10 grep -q '^[^)]*) [ZX]' "/proc/$pid/stat" || fail "the killed program did not end"
}

# Only the given titles (one pattern each) are shown: no question about another running copy.
expect_only_windows() {
    local shown expected=$#
    shown=$(titles)
    if [ "$(printf '%s\n' "$shown" | grep -c .)" -ne "$expected" ]; then
        fail "windows shown: $(printf '%s; ' "$shown")"
    fi
    for pattern in "$@"; do
        printf '%s\n' "$shown" | grep -q "$pattern" || fail "no window '$pattern' among: $shown"
    done
}

# Clicks the main window at a point of its page.
click_page() {
    xdotool mousemove --window "$main" "$1" "$2" click 1
}

# Types a number into the table cell at the point of the page.
edit_cell() {
    click_page "$1" "$2"
    sleep 0.3
    xdotool type --delay 40 "$3" 2>/dev/null
    xdotool key Return Escape 2>/dev/null
}

# The cells of the named column of an uncompressed or gzip-compressed document, one a line.
column_cells() {
    zcat -f "$2" | awk -v name="$1" '
        /<DataObjectName>/ { inColumn = ($0 ~ "<DataObjectName>" name "</DataObjectName>") }
        /<\/ColumnCells>/ { inCells = 0 }
        inColumn && inCells { print }
        /<ColumnCells>/ { inCells = 1 }'
}

document_title='^Datrion Pro - '
# Where the fixture's table shows its cells in the 800x640 window the preferences give, below the
# live-readout bar (17 pixels while no device is connected): the Position cell of row 46 (empty) and
# the Time cell of row 40.
new_cell=(311 333)
old_cell=(170 225)

# ---- 1. Recovery of every edit.
make_world recover
start_program "$fast_clock" "$document"
wait_until 60 has_window "${document_title}table.ckdx" || fail "no document window: $(titles)"
main=$(windows "$document_title")
edit_cell "${new_cell[@]}" 77.25
edit_cell "${old_cell[@]}" 1234.5
# Insert > Rectangle.
click_page 320 12
sleep 0.7
click_page 358 305
wait_until 10 has_window "${document_title}table.ckdx\*$" || fail "the edits left the document unmodified"
touch "$world/edited"
sleep 0.5
# The pair is complete once its document (renamed last) is newer than the edits and holds the last
# of them, the rectangle.
autosaved() {
    autosave=$(own_autosave)
    [ -n "$autosave" ] && [ "$autosave" -nt "$world/edited" ] && [ -s "$autosave.bin" ] && ! ls "$autosaves"/*.new >/dev/null 2>&1 &&
        zcat -f "$autosave" | grep -q '<PageRectangle>' && zcat -f "$autosave" | grep -q '</Document>'
}
wait_until 40 autosaved || fail "no autosave after the edits: $(ls -l "$autosaves")"
kill_program

start_program "$fast_clock"
wait_until 60 has_window '^Recovered Data$' || fail "no recovery offer; windows: $(titles)"
sleep 0.5
expect_only_windows '^Recovered Data$' "$document_title"
shoot recovery_offer
offer=$(windows '^Recovered Data$')
# Open, the first of the offer's two buttons. The document comes back under its own name, unsaved.
xdotool mousemove --window "$offer" 273 100 click 1
wait_until 30 has_window "${document_title}table.ckdx\*$" || fail "not recovered under its name: $(titles)"
shoot recovered_document
main=$(windows "$document_title")
# Until the recovered work is saved, its pair stays: a second crash finds it again.
[ -s "$autosave" ] && [ -s "$autosave.bin" ] || fail "the autosave went at the recovery: $(ls -l "$autosaves")"
# Save writes the document's own file, without asking for a name; the pair goes.
click_page 450 300
xdotool key ctrl+s 2>/dev/null
wait_until 20 has_window "${document_title}table.ckdx$" || fail "not saved: $(titles)"
expect_only_windows "${document_title}table.ckdx$"
for suffix in "" .bin .info .lock; do
    [ -e "$autosave$suffix" ] && fail "the saved document's recovered pair left $autosave$suffix"
done
saved=$document
[ "$(column_cells Position "$saved" | sed -n 46p)" = 77.25 ] || fail "the new cell is lost"
[ "$(column_cells Time "$saved" | sed -n 40p)" = 1234.5 ] || fail "the changed cell is lost"
[ "$(column_cells Time "$saved" | sed -n 39p)" = 19 ] || fail "the cells moved"
zcat -f "$saved" | grep -q '<PageRectangle>' || fail "the inserted rectangle is lost"
kill_program

# ---- 2. Nothing to recover.
make_world nothing
start_program "" "$document"
wait_until 60 has_window "${document_title}table.ckdx" || fail "no document window: $(titles)"
main=$(windows "$document_title")
edit_cell "${new_cell[@]}" 55.5
wait_until 10 has_window "${document_title}table.ckdx\*$" || fail "the edit left the document unmodified"
kill_program
any_autosave && fail "autosaved too soon for this case"

start_program "" "$document"
wait_until 60 has_window "${document_title}table.ckdx$" || fail "no document window: $(titles)"
# The offer, queued before the document is opened, would be showing by now.
sleep 1
expect_only_windows "${document_title}table.ckdx$"
cmp -s "$fixture" "$document" || fail "the document file changed"
any_autosave && fail "an autosave appeared"
kill_program

# ---- 3. A failed check after an edit.
make_world failed_check
debug_menu=1
start_program "" "$document"
wait_until 60 has_window "${document_title}table.ckdx" || fail "no document window: $(titles)"
main=$(windows "$document_title")
edit_cell "${new_cell[@]}" 66.5
wait_until 10 has_window "${document_title}table.ckdx\*$" || fail "the edit left the document unmodified"
any_autosave && fail "autosaved too soon for this case"
# Debug > Test Assertion: the last menu's third entry.
xdotool windowfocus "$main" 2>/dev/null
sleep 0.5
xdotool key F10
sleep 0.5
xdotool key Left
sleep 0.5
xdotool key Down Down Down Return
wait_until 20 has_window "Application Error" || fail "no report after the failed check: $(titles)"
shoot failed_check_report
kept=$(own_autosave)
[ -n "$kept" ] && [ -s "$kept.info" ] || fail "the work was not kept before the report: $(ls -l "$autosaves")"
grep -q '^check .*ActivateHandler' "$kept.info" || fail "the kept pair names no failed check: $(cat "$kept.info")"
# The report's OK ends the program.
report=$(windows "Application Error")
eval "$(xdotool getwindowgeometry --shell "$report")"
xdotool mousemove --sync $((X + 397)) $((Y + 242))
sleep 0.4
xdotool click 1
wait_until 20 grep -q '^[^)]*) [ZX]' "/proc/$pid/stat" || fail "the program did not end after the report"
debug_menu=

start_program "" "$document"
wait_until 60 has_window '^Recovered Data$' || fail "no recovery offer after the failed check; windows: $(titles)"
sleep 0.5
shoot failed_check_offer
offer=$(windows '^Recovered Data$')
# Open, the first of the offer's two buttons, at its bottom right: the failed check makes the offer
# larger than the first case's.
eval "$(xdotool getwindowgeometry --shell "$offer")"
xdotool mousemove --window "$offer" $((WIDTH - 147)) $((HEIGHT - 28)) click 1
wait_until 30 has_window "${document_title}table.ckdx\*$" || fail "not recovered under its name: $(titles)"
main=$(windows "$document_title")
click_page 450 300
xdotool key ctrl+s 2>/dev/null
wait_until 20 has_window "${document_title}table.ckdx$" || fail "not saved: $(titles)"
[ "$(column_cells Position "$document" | sed -n 46p)" = 66.5 ] || fail "the edit made before the failed check is lost"
kill_program
echo "crash recovery: all three cases passed"
exit 0

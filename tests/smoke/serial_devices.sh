#!/usr/bin/env bash
# Serial devices as a user meets them, with the real program on the test's own X display: an NMEA GPS
# receiver, a balance and a power meter, emulated on pseudo-terminals whose slaves are linked in a
# folder the program lists its serial ports from (DP_SERIAL_PORT_FOLDER) as ttyACM37, ttyUSB38 and
# ttyUSB39.
# 1. Experiment > Connect > GPS Receiver lists the three ports; the receiver is connected, a run is
#    collected, stopped and saved: its rows are fixes the receiver sent, once each and in order. A
#    second run loses the port midway: the run ends with its rows kept and one message naming the
#    device; once the port is back the receiver connects again.
# 2. The balance, collected in events with entry: each Keep takes the mass the balance printed and the
#    entry typed.
# 3. The power meter, collected over time: its rows are reports the meter sent.
# Usage: serial_devices.sh <program> <serial_emulators> <source folder> [folder for screenshots]
set -u
source "$(dirname "$0")/common.sh"
program=$1
emulators=$2
source=$3
shots=${4:-}
require_absolute_paths program emulators source
work=$(mktemp -d)
pids=()
cleanup() {
    exec 2>/dev/null
    for id in "${pids[@]}"; do
        kill -9 "$id"
    done
    wait
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*"
    shoot failure
    for log in "$work"/*.log; do
        [ -f "$log" ] && { echo "== $log"; tail -n 60 "$log"; }
    done
    exit 1
}

windows() {
    program_windows "$pid" "$1" --maxdepth 1
}
has_window() {
    kill -0 "$pid" 2>/dev/null || fail "the program ended"
    windows "$1" >/dev/null
}
gone() {
    ! has_window "$1"
}
titles() {
    local window
    for window in $(windows ''); do
        echo "$(xdotool getwindowname "$window")"
    done
}
shoot() {
    [ -n "$shots" ] && xwd -root -silent | convert xwd:- "$shots/$1.png"
}
key() {
    xdotool key --delay 80 "$@" 2>/dev/null
}

# The program's windows without a title (its message boxes and questions).
# Message boxes: the windows titled with the program's name alone (or with no title).
untitled() {
    local window title
    for window in $(windows ''); do
        title=$(xdotool getwindowname "$window")
        [ -z "$title" ] || [ "$title" = "Datrion Pro" ] && echo "$window"
    done
}
has_message() {
    kill -0 "$pid" 2>/dev/null || fail "the program ended"
    [ -n "$(untitled)" ]
}
no_message() {
    [ -z "$(untitled)" ]
}
# Clicks the point of the window given by its distance from the window's bottom right corner.
click_from_corner() {
    local X Y WIDTH HEIGHT SCREEN WINDOW
    eval "$(xdotool getwindowgeometry --shell "$1")"
    xdotool mousemove $((X + WIDTH - $2)) $((Y + HEIGHT - $3)) click 1 2>/dev/null
}
# A message box's OK; a question's No (left of Yes).
press_ok() {
    click_from_corner "$(untitled | head -n 1)" 56 29
}
press_no() {
    click_from_corner "$(untitled | head -n 1)" 146 30
}

# The cells of the named column of the latest run in an uncompressed or gzip-compressed document.
column_cells() {
    zcat -f "$2" | awk -v name="$1" '
        /<DataObjectName>/ { inColumn = ($0 ~ "<DataObjectName>" name "</DataObjectName>") }
        /<\/ColumnCells>/ { inCells = 0 }
        inColumn && inCells { print }
        /<ColumnCells>/ { inCells = 1 }'
}

mkdir -p "$work/home/.Kestrom/DatrionPro" "$work/home/.local/share" "$work/ports" "$work/documents"
make_program_tree "$work" "$source"
printf '[Application]\nMainWindowPosition=0 0 900 700\nMainWindowState=1\n' \
    >"$work/home/.Kestrom/DatrionPro/prefs.ini"

# The meter's line is a USB-serial adapter as the kernel describes one (its sysfs folder).
adapter=$work/sys/class/tty/ttyUSB39/device
mkdir -p "$adapter"
printf '0403\n' >"$adapter/idVendor"
printf '6001\n' >"$adapter/idProduct"
printf 'Power Meter Adapter\n' >"$adapter/product"

"$emulators" --folder "$work/ports" --log "$work/devices.log" --nmea ttyACM37 --balance ttyUSB38 \
    --meter ttyUSB39 >"$work/emulators.log" 2>&1 &
emulator=$!
pids+=("$emulator")
wait_until 10 test -L "$work/ports/ttyUSB39" || fail "the emulated devices did not start"

(cd "$work/top/Source/Linux/project" &&
    HOME="$work/home" XDG_CACHE_HOME="$work/home/.cache" DP_SERIAL_PORT_FOLDER="$work/ports" \
        DP_SYSFS_ROOT="$work/sys" \
        exec "$program" >"$work/program.log" 2>&1) &
pid=$!
pids+=("$pid")
document_title='^Datrion Pro - '
wait_until 60 has_window "${document_title}Untitled" || fail "no document window: $(titles)"
main=$(windows "$document_title" | head -n 1)

# Opens Experiment > Connect > the family's sub-menu (its place among the sensitive entries of
# Connect, from 0) and chooses the port (its place in the sub-menu, from 0).
connect() {
    local family=$1 port=$2 shot=${3:-}
    xdotool mousemove --window "$main" 129 13 click 1 2>/dev/null
    sleep 0.7
    # Connect: the first entry after the four collection commands and Extend Collection.
    xdotool mousemove --window "$main" 139 151 2>/dev/null
    sleep 0.3
    xdotool mousemove --window "$main" 141 152 2>/dev/null
    sleep 0.7
    # Each key waits for the menu it opens: a key that came before its sub-menu would go to the
    # menu bar.
    key Right
    sleep 0.5
    for ((i = 0; i < family; ++i)); do
        key Down
        sleep 0.3
    done
    key Right
    sleep 0.5
    for ((i = 0; i < port; ++i)); do
        key Down
        sleep 0.3
    done
    sleep 0.5
    [ -n "$shot" ] && shoot "$shot"
    key Return
}
# A connection succeeded: no question about it within the connection test's time.
connected() {
    sleep 12
    no_message || fail "the connection failed: $(titles)"
}

# The fixes the receiver sent, as "latitude longitude", one a line.
sent_fixes() {
    awk '$3 == "sent" && $4 == "fix" { printf "%.6f %.6f\n", $6, $7 }' "$work/devices.log"
}
# The run's rows as "latitude longitude", one a line.
saved_fixes() {
    paste -d' ' <(column_cells Latitude "$1") <(column_cells Longitude "$1") |
        awk '{ printf "%.6f %.6f\n", $1, $2 }'
}

# ---- 1. The GPS receiver.
# The receiver is known by the fix it sends (the balance and the meter answer nothing it asks).
connect 0 0 connect_gps
connected
shoot gps_connected
key --window "$main" ctrl+k
sleep 8
shoot gps_collecting
key --window "$main" ctrl+k
sleep 1
key --window "$main" shift+ctrl+s
wait_until 20 has_window '^Save As$' || fail "no Save As window: $(titles)"
saved=$work/documents/gps.ckdx
sleep 1
key ctrl+a
xdotool type --delay 20 "$saved" 2>/dev/null
key Return
wait_until 20 has_window "${document_title}gps.ckdx$" || fail "not saved: $(titles)"
# The title names the file as the save begins; the file is there once the save has written it whole.
wait_until 60 test -s "$saved" || fail "no saved file: $(titles)"
rows=$(saved_fixes "$saved")
[ "$(printf '%s\n' "$rows" | grep -c .)" -ge 3 ] || fail "too few rows: $rows"
# Each row is a fix the receiver sent, each once, in the order it sent them (the walk goes north).
sent=$(sent_fixes)
printf '%s\n' "$rows" | while read -r fix; do
    printf '%s\n' "$sent" | grep -qx "$fix" || { echo "not sent: $fix"; exit 1; }
done || fail "a row the receiver never sent"
[ "$(printf '%s\n' "$rows" | sort -u | wc -l)" -eq "$(printf '%s\n' "$rows" | wc -l)" ] ||
    fail "a fix taken twice: $rows"
[ "$(printf '%s\n' "$rows" | sort -n -k1,1)" = "$rows" ] || fail "the rows are out of order: $rows"

# A second run loses the port midway.
key --window "$main" ctrl+k
sleep 5
kill -USR1 "$emulator"
wait_until 20 has_message || fail "no message after the port went: $(titles)"
sleep 0.5
shoot gps_port_lost
[ "$(untitled | wc -l)" -eq 1 ] || fail "more than one message after the port went"
press_ok
wait_until 10 no_message || fail "the message stayed: $(titles)"
key --window "$main" shift+ctrl+s
wait_until 20 has_window '^Save As$' || fail "no Save As window: $(titles)"
lostrun=$work/documents/gps_lost.ckdx
sleep 1
key ctrl+a
xdotool type --delay 20 "$lostrun" 2>/dev/null
key Return
wait_until 20 has_window "${document_title}gps_lost.ckdx$" || fail "not saved: $(titles)"
wait_until 60 test -s "$lostrun" || fail "no saved file: $(titles)"
# A sample after the port went has no fix (its cells are empty): only the fixes count.
rows=$(saved_fixes "$lostrun" | grep -v -i nan)
[ "$(printf '%s\n' "$rows" | grep -c .)" -ge 2 ] || fail "the lost run's rows are gone: $rows"
[ "$(printf '%s\n' "$rows" | sort -u | wc -l)" -eq "$(printf '%s\n' "$rows" | wc -l)" ] ||
    fail "a fix taken twice in the lost run: $rows"

# The port is back: the receiver connects again.
kill -USR2 "$emulator"
wait_until 10 test -L "$work/ports/ttyACM37" || fail "the devices did not come back"
# The Experiment menu lists the ports of the moment it opens: the person opens it as the port is back.
connect 0 0 reconnect_gps
connected

# Saves the document under the name given (in the test's documents folder).
save_as() {
    key --window "$main" shift+ctrl+s
    wait_until 20 has_window '^Save As$' || fail "no Save As window: $(titles)"
    # Mapped is not yet ready for keys: on a loaded machine the chooser fills its name field after
    # it shows, and keys typed before that are lost.
    sleep 1
    key ctrl+a
    xdotool type --delay 20 "$work/documents/$1" 2>/dev/null
    key Return
    wait_until 20 has_window "${document_title}$1$" || fail "not saved as $1: $(titles)"
    wait_until 60 test -s "$work/documents/$1" || fail "no saved file $1: $(titles)"
}

# ---- 2. The balance, in events with entry.
connect 2 0 connect_balance
connected
shoot balance_connected
# Experiment > Data Collection: the mode pop-up, Events with Entry (the second mode), OK.
xdotool mousemove --window "$main" 129 13 click 1 2>/dev/null
sleep 0.5
xdotool mousemove --window "$main" 170 335 click 1 2>/dev/null
wait_until 20 has_window '^Data Collection$' || fail "no Data Collection window: $(titles)"
dialog=$(windows '^Data Collection$')
xdotool mousemove --window "$dialog" 191 56 click 1 2>/dev/null
sleep 0.7
key Down Return
sleep 1
shoot events_with_entry
# OK, at the bottom right of the dialog as the mode's page laid it out.
eval "$(xdotool getwindowgeometry --shell "$dialog")"
xdotool mousemove $((X + WIDTH - 52)) $((Y + HEIGHT - 23)) click 1 2>/dev/null
# The new mode clears the latest run, the lost run, saved above: it is not stored again.
wait_until 10 has_message || fail "no question about the latest run: $(titles)"
press_no
wait_until 10 gone '^Data Collection$' || fail "the Data Collection window stayed: $(titles)"
key --window "$main" ctrl+k
sleep 2
for entry in 5 10 15; do
    key --window "$main" ctrl+e
    wait_until 10 has_window '^Enter Values$' || fail "no entry window: $(titles)"
    sleep 0.5
    entries=$(windows '^Enter Values$')
    # The keyboard goes where the pointer is (no window manager): into the entry window.
    xdotool mousemove --window "$entries" 20 20 2>/dev/null
    xdotool type --delay 40 "$entry" 2>/dev/null
    # OK, at the window's bottom right.
    click_from_corner "$entries" 44 24
    wait_until 10 gone '^Enter Values$' || fail "the entry window stayed: $(titles)"
    # In the event modes the balance is read once a second: the next Keep comes after a new reading.
    sleep 1.5
done
shoot balance_run
key --window "$main" ctrl+k
sleep 1
save_as balance.ckdx
balance=$work/documents/balance.ckdx
[ "$(column_cells Event "$balance" | tr '\n' ' ')" = "5 10 15 " ] ||
    fail "the typed entries: $(column_cells Event "$balance" | tr '\n' ' ')"
masses=$(column_cells Mass "$balance")
[ "$(printf '%s\n' "$masses" | grep -c .)" -eq 3 ] || fail "three masses kept, not: $masses"
# The mass on the balance rises between the Keeps: each takes the reading of its moment.
[ "$(printf '%s\n' "$masses" | sort -u -g)" = "$masses" ] || fail "a Keep took an old reading: $masses"
printed=$(awk '$2 == "ttyUSB38" && $3 == "sent" { printf "%.2f\n", $4 }' "$work/devices.log")
printf '%s\n' "$masses" | while read -r mass; do
    printf '%s\n' "$printed" | grep -qx "$(printf '%.2f' "$mass")" || { echo "not printed: $mass"; exit 1; }
done || fail "a mass the balance never printed: $masses"

# ---- 3. The power meter, over time.
# Power Meter: the third entry of Connect with a free port (the balance holds the only other line), its
# only port the meter's.
connect 2 0 connect_meter
connected
shoot meter_connected
# Experiment > Data Collection: back to Time Based (the mode before Events with Entry).
xdotool mousemove --window "$main" 129 13 click 1 2>/dev/null
sleep 0.5
xdotool mousemove --window "$main" 170 335 click 1 2>/dev/null
wait_until 20 has_window '^Data Collection$' || fail "no Data Collection window: $(titles)"
dialog=$(windows '^Data Collection$')
eval "$(xdotool getwindowgeometry --shell "$dialog")"
xdotool mousemove $((X + 191 + 28)) $((Y + 56)) click 1 2>/dev/null
sleep 0.7
key Up Return
sleep 1
eval "$(xdotool getwindowgeometry --shell "$dialog")"
xdotool mousemove $((X + WIDTH - 52)) $((Y + HEIGHT - 23)) click 1 2>/dev/null
# The balance's run, saved above, is not stored again.
wait_until 10 has_message || fail "no question about the latest run: $(titles)"
press_no
wait_until 10 gone '^Data Collection$' || fail "the Data Collection window stayed: $(titles)"
key --window "$main" ctrl+k
sleep 7
shoot meter_run
key --window "$main" ctrl+k
sleep 1
save_as meter.ckdx
meter=$work/documents/meter.ckdx
# The reports the meter streamed, their watts (in tenths) as the program shows them.
reported=$(awk '$2 == "ttyUSB39" && $3 == "sent" { split($4, f, ","); printf "%.1f\n", f[4] / 10 }' \
    "$work/devices.log")
# Numbers only: the run's first rows are the other devices' before the meter's first report, and
# the file writes a run of empty cells as one line of its own.
watts=$(column_cells "Power" "$meter" | grep -E '^-?[0-9]+(\.[0-9]+)?$')
[ "$(printf '%s\n' "$watts" | grep -c .)" -ge 3 ] || fail "too few power rows: $watts"
printf '%s\n' "$watts" | while read -r value; do
    printf '%s\n' "$reported" | grep -qx "$(printf '%.1f' "$value")" || { echo "not reported: $value"; exit 1; }
done || fail "a power the meter never reported: $(printf '%s ' $watts)"

misses=$(device_lock_misses "$work/program.log") || fail "a device was reached without its lock: $misses"

echo "serial devices: all cases passed"
exit 0

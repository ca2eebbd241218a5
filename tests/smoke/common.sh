# What the scripts that drive the real program share; sourced, never run.

# Fails the script unless each named variable holds an absolute path.
require_absolute_paths() {
    local path
    for path in "$@"; do
        [ "${!path#/}" != "${!path}" ] || { echo "$path: an absolute path, please"; exit 2; }
    done
}

# Runs the command until it succeeds; false when the seconds ran out.
wait_until() {
    local seconds=$1
    shift
    local end=$((SECONDS + seconds))
    until "$@"; do
        [ "$SECONDS" -ge "$end" ] && return 1
        sleep 0.2
    done
}

# The folder tree the program runs from (top/Source/Linux/project), with the support files of the
# source folder, under the given folder.
make_program_tree() {
    local folder=$1 source=$2
    mkdir -p "$folder/top/Source/Linux/project"
    cp -R "$source/Source/Support" "$folder/top/Source/"
    cp -R "$source/Source/Linux/Support" "$folder/top/Source/Linux/"
}

# The lines of the program's output that break the rule that every exchange with a device holds the
# device's lock; none, and true, when the output keeps it.
device_lock_misses() {
    ! grep -F "without the device lock" "$1"
}

# The visible windows of the process whose title matches the pattern, one id a line; extra xdotool
# search options (--maxdepth 1) may follow.
program_windows() {
    local process=$1 pattern=$2
    shift 2
    xdotool search --all --onlyvisible "$@" --pid "$process" --name "$pattern" 2>/dev/null
}

# Ends the script as failed: the reason, and the end of the program's log where there is one.
fail() {
    echo "FAIL: $*"
    [ -f "$work/run.log" ] && tail -40 "$work/run.log"
    exit 1
}

# At the script's end: the programs it started (pid, or each of pids) killed and the work folder
# removed. A script traps it on EXIT.
end_programs() {
    exec 2>/dev/null
    local id
    for id in ${pid:-} "${pids[@]:-}"; do
        [ -n "$id" ] && kill -9 "$id"
    done
    wait
    rm -rf "$work"
}

#!/usr/bin/env bash
# Hunts with the fuzz targets: tools/fuzz.sh MINUTES [TARGET...] runs each target (every one when none
# is named) for that many minutes in the test configuration (build/test, built here when missing), as
# many at a time as there are processors (DP_FUZZ_JOBS sets another number), starting from its corpus
# in tests/fuzz/corpus/<target>.
#
# The inputs a run found that reach code its corpus did not are merged into that corpus (libFuzzer's
# -merge=1, which keeps the smallest input for each new feature; none larger than DP_FUZZ_LARGEST
# bytes, 16384 unless set). A corpus holds at most DP_FUZZ_MOST_FILES files (300 unless set) and no
# more than the target runs in half a second, since the tests' short runs replay it whole:
# past that, the files the merges added (named by their hash) are judged again together and only a
# smallest set that keeps their coverage stays, or else the corpus as it was takes the smallest of its
# new files up to the bound ("full"); the seeds written by hand always stay. MINUTES 0 fuzzes nothing
# and merges what the last run found. Commit the grown corpora.
#
# One line a target: the inputs run, inputs a second, peak memory, the corpus size and what it gained,
# the findings. A finding (crash, sanitizer report, leak, time-out, memory limit) is kept in
# build/fuzz/<target>/findings, the target goes on from a fresh start until its time is up (at most
# three findings a target), and the exit status is non-zero.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

usage() {
    echo "usage: tools/fuzz.sh MINUTES [TARGET...]" >&2
    exit 2
}
[ $# -ge 1 ] || usage
[[ $1 =~ ^[0-9]+([.][0-9]+)?$ ]] || usage
seconds=$(awk -v m="$1" 'BEGIN { s = int(m * 60 + 0.5); print ((m > 0 && s < 1) ? 1 : s) }')
shift

build=${DP_FUZZ_BUILD:-build/test}
jobs=${DP_FUZZ_JOBS:-$(nproc)}
largest=${DP_FUZZ_LARGEST:-16384}
most=${DP_FUZZ_MOST_FILES:-300}
most_findings=3

if [ $# -gt 0 ]; then
    targets=("$@")
else
    targets=()
    for source in tests/fuzz/fuzz_*.cpp; do
        name=${source##*/}
        targets+=("${name%.cpp}")
    done
fi
for name in "${targets[@]}"; do
    [ -f "tests/fuzz/$name.cpp" ] || {
        echo "tools/fuzz.sh: no fuzz target $name" >&2
        exit 2
    }
done

# The test configuration, as test.sh makes it, so that both share the compiler cache.
if [ ! -f "$build/CMakeCache.txt" ]; then
    command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache) || launcher=()
    export CCACHE_BASEDIR="$root" CCACHE_SLOPPINESS=pch_defines,time_macros
    cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=clang++ \
          -DCMAKE_C_COMPILER=clang -DDP_TESTS=ON -DDP_SANITIZE=ON "${launcher[@]}" >/dev/null
fi
CCACHE_BASEDIR="$root" CCACHE_SLOPPINESS=pch_defines,time_macros cmake --build "$build" --target "${targets[@]}"

# The stat:: lines libFuzzer prints at the end of a run.
final_stat() {
    sed -n "s/^stat::$1: *\([0-9]*\).*/\1/p" "$2" | tail -n 1
}

# Runs one target and prints its line; its status is 1 when it found something.
hunt() {
    local name=$1
    local manifest=$build/tests/fuzz/targets/$name
    if [ ! -f "$manifest" ]; then
        printf '%-26s not built in this configuration\n' "$name"
        return 0
    fi
    # The manifest the build writes: the program, then its environment (VAR=value) and its own
    # libFuzzer options (-name=value), one a line.
    local program line
    local -a environment=() options=()
    {
        read -r program
        while read -r line; do
            case $line in
            -*) options+=("$line") ;;
            ?*) environment+=("$line") ;;
            esac
        done
    } <"$manifest"
    local work=$root/build/fuzz/$name
    local corpus=$root/tests/fuzz/corpus/$name
    # MINUTES 0 runs nothing and merges what the last run found.
    [ "$seconds" -eq 0 ] || rm -rf "$work/new"
    rm -rf "$work/stage" "$work/judged" "$work/picked"
    mkdir -p "$work/new" "$work/stage" "$work/findings" "$corpus"
    local before
    before=$(find "$corpus" -type f | wc -l)
    # As the tests run the target: its environment, leaks detected, stderr of the program closed
    # (libFuzzer and the sanitizers still report).
    run() {
        (cd "$work" && env ASAN_OPTIONS=detect_leaks=1 "${environment[@]}" "$program" -rss_limit_mb=2048 \
            -timeout=10 -close_fd_mask=2 -reload=0 "${options[@]}" "$@")
    }

    local inputs=0 peak=0 findings=0 spent=0 start now left round=0 file
    start=$(date +%s)
    while :; do
        now=$(date +%s)
        left=$((seconds - (now - start)))
        [ "$left" -gt 0 ] && [ "$findings" -lt "$most_findings" ] || break
        round=$((round + 1))
        local log=$work/fuzz-$round.log
        local found_before
        found_before=$(find "$work/findings" -type f | wc -l)
        run -max_total_time="$left" -print_final_stats=1 -artifact_prefix="$work/findings/" \
            "$work/new" "$corpus" >"$log" 2>&1 || true
        local ran rss
        ran=$(final_stat number_of_executed_units "$log")
        rss=$(final_stat peak_rss_mb "$log")
        inputs=$((inputs + ${ran:-0}))
        [ "${rss:-0}" -gt "$peak" ] && peak=$rss
        local found_now
        found_now=$(find "$work/findings" -type f | wc -l)
        if [ "$found_now" -gt "$found_before" ] || grep -Eq '^==[0-9]+== ?ERROR|^SUMMARY: ' "$log"; then
            findings=$((findings + 1))
        elif grep -q '^Done [0-9]* runs' "$log"; then
            break
        else
            # Ended without finishing and without a finding (a broken target): do not spin.
            echo "$name ended early, see $log" >&2
            findings=$((findings + 1))
        fi
    done
    now=$(date +%s)
    spent=$((now - start))

    local rate=0
    if [ "$seconds" -eq 0 ]; then
        rate=$(cat "$work/rate" 2>/dev/null || echo 0)
    elif [ "$spent" -gt 0 ]; then
        rate=$((inputs / spent))
        echo "$rate" >"$work/rate"
    fi
    # The tests' short runs replay the whole corpus before they fuzz: it holds no more inputs than the
    # target runs in half a second, so that they stay short.
    local cap=$most
    [ "$((rate / 2))" -lt "$cap" ] && cap=$((rate / 2))

    # The new inputs that are small enough, merged into the corpus. When even the smallest set that
    # keeps the merged files' coverage passes the cap, the corpus as it was takes the smallest of
    # the new ones that set keeps, up to the cap.
    local kept=$work/kept
    rm -rf "$kept"
    cp -r "$corpus" "$kept"
    find "$work/new" -type f -size -"$((largest + 1))"c -exec cp {} "$work/stage/" \;
    run -merge=1 "$corpus" "$work/stage" >"$work/merge.log" 2>&1 || true
    local full=""
    if [ "$(find "$corpus" -type f | wc -l)" -gt "$cap" ]; then
        # The merged files (named by their SHA-1) judged again together against the hand-written seeds.
        mkdir -p "$work/judged"
        find "$corpus" -type f -regextype posix-extended -regex '.*/[0-9a-f]{40}' -exec mv {} "$work/judged/" \;
        run -merge=1 "$corpus" "$work/judged" >"$work/minimise.log" 2>&1 || true
        if [ "$(find "$corpus" -type f | wc -l)" -gt "$cap" ]; then
            mkdir -p "$work/picked"
            for file in "$corpus"/*; do
                [ -e "$kept/${file##*/}" ] || mv "$file" "$work/picked/"
            done
            rm -rf "$corpus"
            mv "$kept" "$corpus"
            local room=$((cap - $(find "$corpus" -type f | wc -l)))
            if [ "$room" -gt 0 ]; then
                # awk reads to the end: a head that stops early would end sort with a broken pipe,
                # which pipefail and set -e take for a failure of the whole hunt.
                find "$work/picked" -type f -printf '%s %p\n' | sort -n | awk -v room="$room" 'NR <= room' |
                    cut -d' ' -f2- | while read -r file; do mv "$file" "$corpus/"; done
            fi
            full=", full"
        fi
    fi
    rm -rf "$kept"
    local after
    after=$(find "$corpus" -type f | wc -l)

    printf '%-26s inputs %9d  %6d/s  peak %5d MB  corpus %4d (%+d%s)  findings %d\n' \
        "$name" "$inputs" "$rate" "$peak" "$after" "$((after - before))" "$full" "$findings"
    echo "$findings" >"$work/findings.count"
}

pids=()
cleanup() {
    for pid in "${pids[@]}"; do
        kill "$pid" 2>/dev/null || true
    done
}
trap cleanup INT TERM

echo "== ${#targets[@]} targets, ${seconds} s each, ${jobs} at a time"
for name in "${targets[@]}"; do
    rm -f "build/fuzz/$name/findings.count"
    while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do
        wait -n || true
    done
    hunt "$name" &
    pids+=($!)
done
wait
status=0
for name in "${targets[@]}"; do
    # A hunt that wrote no count did not finish: that is a failure too, not a clean run.
    if ! count=$(cat "build/fuzz/$name/findings.count" 2>/dev/null); then
        echo "$name did not finish its hunt, see build/fuzz/$name" >&2
        count=1
    fi
    [ "$count" -eq 0 ] || status=1
done
if [ "$status" -ne 0 ]; then
    echo "== findings:"
    find build/fuzz/*/findings -type f 2>/dev/null | sed 's/^/   /'
fi
exit "$status"

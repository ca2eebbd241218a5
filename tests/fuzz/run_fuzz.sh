#!/bin/sh
# A short libFuzzer run: run_fuzz.sh TARGET WORK_CORPUS SEED_CORPUS (DP_FUZZ_SECONDS, default 3, sets
# its length; longer runs are for hunting, the test run keeps the whole suite within its time).
set -e
target=$1; corpus=$2; seeds=$3
mkdir -p "$corpus"
[ -d "$seeds" ] || seeds=
export ASAN_OPTIONS=detect_leaks=1
exec "$target" -max_total_time="${DP_FUZZ_SECONDS:-3}" -rss_limit_mb=2048 -timeout=10 -print_final_stats=1 -close_fd_mask=2 "$corpus" $seeds

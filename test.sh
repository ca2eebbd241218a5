#!/usr/bin/env bash
# Installs what the tests need, builds the test configuration (clang with AddressSanitizer,
# UndefinedBehaviorSanitizer and libFuzzer coverage) and runs every test, fuzz target and GUI test;
# then runs the tests of code shared between threads once more under ThreadSanitizer.
set -euo pipefail
cd "$(dirname "$0")"
source tools/packages.sh
tools/install-packages.sh "${RUNTIME_PACKAGES[@]}" "${TEST_PACKAGES[@]}"
tools/locales.sh
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache) || launcher=()
# Paths below the checkout reach the compiler cache relative to it, so that any clone shares the cache.
export CCACHE_BASEDIR="$PWD"
# The compiled common headers (see cmake/DatrionLibraries.cmake) are cached with their users.
export CCACHE_SLOPPINESS=pch_defines,time_macros
# The debug build's working folder is left out of the cache's key, so that a clone in another folder
# (a CI run, a second work tree) finds what this one compiled.
export CCACHE_NOHASHDIR=1
jobs=$(nproc)

cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=clang++ \
      -DCMAKE_C_COMPILER=clang -DDP_TESTS=ON -DDP_SANITIZE=ON "${launcher[@]}" >/dev/null
cmake --build build/test
# Twice as many tests as processors at a time: the long programs, in shards, mostly wait on timers,
# pseudo-terminals and the display.
# A test that runs past 25 minutes fails rather than holding the run (each test program also ends a
# single test that hangs, naming it).
# When one fails, the failures' own lines come again at the very end, where a short view of the
# output still shows them.
if ! (cd build/test && ctest --output-on-failure --timeout 1500 -j"$((jobs * 2))" "$@"); then
    echo "The tests that failed, and their failures:"
    log=build/test/Testing/Temporary/LastTest.log
    grep -E '^\[  FAILED  \] .*\(' "$log" | head -20 || true
    grep -E -A4 'Failure$|has run for [0-9]+ s|ERROR: [A-Za-z]+Sanitizer|runtime error:' "$log" | head -80 || true
    exit 8
fi

# Code shared between threads (the worker thread, the worker pool and the long-column reading and
# writing on it, locks, timers, ring buffers, the message queue, trace, the resource table, device
# transports and the stand-in device library, the collect handlers and the collections they feed) runs
# again under ThreadSanitizer: every suite named "...ThreadTest" of the libraries that hold such code.
cmake -S . -B build/tsan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=clang++ \
      -DCMAKE_C_COMPILER=clang -DDP_TESTS=ON -DDP_TSAN=ON "${launcher[@]}" >/dev/null
thread_programs=(core/core_tests Linux/platform_tests data/data_tests devices/devices_tests collect/collect_tests)
cmake --build build/tsan --target "${thread_programs[@]##*/}"
export TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1"
# Side by side, as they mostly wait; each one's output is shown when it fails. The collect handlers'
# suites, the longest by far, run in three shards of their own.
runs=()
for program in "${thread_programs[@]}"; do
    if [ "$program" = collect/collect_tests ]; then
        runs+=("$program:0:3" "$program:1:3" "$program:2:3")
    else
        runs+=("$program:0:1")
    fi
done
pids=()
logs=()
for run in "${runs[@]}"; do
    IFS=: read -r program shard shards <<<"$run"
    log="build/tsan/${program##*/}-$shard.log"
    GTEST_SHARD_INDEX=$shard GTEST_TOTAL_SHARDS=$shards \
        "build/tsan/tests/$program" --gtest_brief=1 --gtest_filter='*ThreadTest.*' >"$log" 2>&1 &
    pids+=($!)
    logs+=("$log")
done
failed=0
for i in "${!pids[@]}"; do
    if ! wait "${pids[$i]}"; then
        failed=1
        echo "ThreadSanitizer run failed: ${runs[$i]}"
        cat "${logs[$i]}"
    fi
done
exit "$failed"

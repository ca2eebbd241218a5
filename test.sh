#!/usr/bin/env bash
# Installs what the tests need, builds the test configuration (clang with AddressSanitizer,
# UndefinedBehaviorSanitizer and libFuzzer coverage) and runs every test, fuzz target and GUI test;
# then runs the tests of code shared between threads once more under ThreadSanitizer.
set -euo pipefail
cd "$(dirname "$0")"
source tools/packages.sh
tools/install-packages.sh "${RUNTIME_PACKAGES[@]}" "${TEST_PACKAGES[@]}"
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache) || launcher=()
jobs=$(nproc)

cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=clang++ \
      -DCMAKE_C_COMPILER=clang -DDP_TESTS=ON -DDP_SANITIZE=ON "${launcher[@]}" >/dev/null
cmake --build build/test
(cd build/test && ctest --output-on-failure -j"$jobs" "$@")

# Threads: the worker thread, the worker pool and the long-column reading and writing on it, locks,
# timers, ring buffers, the message queue, trace and the resource table, under ThreadSanitizer.
cmake -S . -B build/tsan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=clang++ \
      -DCMAKE_C_COMPILER=clang -DDP_TESTS=ON -DDP_TSAN=ON "${launcher[@]}" >/dev/null
cmake --build build/tsan --target core_tests platform_tests data_tests
threads='KRXThreadTest*:WorkerPoolTest*:GCircularBufferTest*:GBufferTest*:OSMutexTest*:GKRXTimerTest*:MessengerTest*:Trace*:LogFileTest*:ResourceString*'
export TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1"
build/tsan/tests/core/core_tests --gtest_brief=1 --gtest_filter="$threads"
build/tsan/tests/Linux/platform_tests --gtest_brief=1 --gtest_filter="$threads"
build/tsan/tests/data/data_tests --gtest_brief=1 --gtest_filter='ColumnLongRowsTest*'

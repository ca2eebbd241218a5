#!/usr/bin/env bash
# Builds the release configuration (g++, optimised) with the benchmarks and runs every benchmark
# program; extra arguments go to each program (e.g. --benchmark_filter=Parse). The figures quoted in
# closing notes come from here.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/packages.sh
tools/install-packages.sh "${RUNTIME_PACKAGES[@]}" libbenchmark-dev libfftw3-dev
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache) || launcher=()

cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_COMPILER=g++ \
      -DCMAKE_C_COMPILER=gcc -DDP_TESTS=OFF -DDP_BENCHMARKS=ON "${launcher[@]}" >/dev/null
cmake --build build/release --target benchmarks

# The benchmarks read their fixtures relative to the source tree and write only to temporary folders.
status=0
for program in build/release/bench/bench_*; do
    [ -x "$program" ] || continue
    echo "== $(basename "$program")"
    case "$program" in
    # The shell and the page view need a display.
    */bench_shell | */bench_pageview | */bench_constants_editor) xvfb-run -a "$program" "$@" || status=1 ;;
    *) "$program" "$@" || status=1 ;;
    esac
done
# The same work in numpy and scipy, when the system's Python has them, with the ratios of the fits and
# the sort to it.
if /usr/bin/python3 -c 'import numpy, scipy' 2>/dev/null; then
    echo "== numpy_compare.py"
    /usr/bin/python3 bench/numpy_compare.py build/release/bench || status=1
fi
exit $status

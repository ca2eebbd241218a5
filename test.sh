#!/usr/bin/env bash
# Installs what the tests need, builds the test configuration (clang with AddressSanitizer,
# UndefinedBehaviorSanitizer and libFuzzer coverage) and runs every test, fuzz target and GUI test.
set -euo pipefail
cd "$(dirname "$0")"
source tools/packages.sh
tools/install-packages.sh "${RUNTIME_PACKAGES[@]}" "${TEST_PACKAGES[@]}"
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache) || launcher=()
cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=clang++ \
      -DCMAKE_C_COMPILER=clang -DDP_TESTS=ON -DDP_SANITIZE=ON "${launcher[@]}" >/dev/null
cmake --build build/test
cd build/test
ctest --output-on-failure -j"$(nproc)" "$@"

#!/usr/bin/env bash
# Installs what the program needs, builds the release configuration and starts the program.
set -euo pipefail
cd "$(dirname "$0")"
source tools/packages.sh
tools/install-packages.sh "${RUNTIME_PACKAGES[@]}"
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache) || launcher=()
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_COMPILER=g++ \
      -DCMAKE_C_COMPILER=gcc -DDP_TESTS=OFF "${launcher[@]}" >/dev/null
cmake --build build/release --target DatrionPro
cd Source/Linux/project
exec ../../../build/release/Source/Linux/gtk/DatrionPro "$@"

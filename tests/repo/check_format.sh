#!/bin/sh
# Fails when a source file of the program, its tests or its benchmarks deviates from .clang-format.
# Usage: check_format.sh <clang-format> <source tree>
set -eu
cd "$2"
find Source Common tests bench \( -path tests/fixtures -o -path tests/fuzz/corpus \) -prune -o \
     -type f \( -name '*.cpp' -o -name '*.h' \) -print | sort | xargs "$1" --dry-run -Werror

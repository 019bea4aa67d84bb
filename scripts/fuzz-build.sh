#!/usr/bin/env bash
# Builds the clang fuzz tree the README describes (every library instrumented for coverage and
# AddressSanitizer) and replays each fuzz target's seed corpus once. Extra arguments go to ctest.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${TARVO_FUZZ_BUILD_DIR:-$top/build-fuzz}
jobs=${TARVO_JOBS:-$(nproc)}
CC=clang CXX=clang++ cmake -S "$top" -B "$build" -DTARVO_FUZZ=ON -DTARVO_BUILD_BENCH=OFF \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
cmake --build "$build" -j "$jobs"
cd "$build"
ctest --output-on-failure -L fuzz -j "$jobs"

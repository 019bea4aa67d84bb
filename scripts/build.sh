#!/usr/bin/env bash
# Configures and builds the whole tree into build/ (or $TARVO_BUILD_DIR).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${TARVO_BUILD_DIR:-$top/build}
jobs=${TARVO_JOBS:-$(nproc)}
cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=${TARVO_BUILD_TYPE:-RelWithDebInfo} "$@" >/dev/null
cmake --build "$build" -j "$jobs"

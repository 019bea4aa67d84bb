#!/usr/bin/env bash
# Configures and builds the tree into build/ (or $TARVO_BUILD_DIR): everything, or only the
# targets named in $TARVO_TARGETS (separated by blanks). Arguments go to the configure step.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${TARVO_BUILD_DIR:-$top/build}
jobs=${TARVO_JOBS:-$(nproc)}
read -r -a targets <<<"${TARVO_TARGETS:-}"
cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=${TARVO_BUILD_TYPE:-RelWithDebInfo} "$@" >/dev/null
if [ ${#targets[@]} -gt 0 ]; then
  cmake --build "$build" -j "$jobs" --target "${targets[@]}"
else
  cmake --build "$build" -j "$jobs"
fi

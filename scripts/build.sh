#!/usr/bin/env bash
# Configures and builds the tree into build/ (or $TARVO_BUILD_DIR): everything, or only the
# targets named in $TARVO_TARGETS (separated by blanks). Arguments go to the configure step.
#
# The configure step runs only for a new build folder, for another build type or when arguments
# are given: the build tool itself configures again when a CMakeLists.txt changed, so an
# unchanged tree goes straight to a build that finds nothing to do. A new folder is set up for
# Ninja when it is installed; a folder keeps the generator it was made with.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${TARVO_BUILD_DIR:-$top/build}
jobs=${TARVO_JOBS:-$(nproc)}
build_type=${TARVO_BUILD_TYPE:-RelWithDebInfo}
read -r -a targets <<<"${TARVO_TARGETS:-}"

configured_type=""
if [ -f "$build/CMakeCache.txt" ]; then
  configured_type=$(sed -n 's/^CMAKE_BUILD_TYPE:[A-Z]*=//p' "$build/CMakeCache.txt")
fi
if [ ! -f "$build/CMakeCache.txt" ] || [ "$configured_type" != "$build_type" ] || [ $# -gt 0 ]; then
  generator=()
  if [ ! -f "$build/CMakeCache.txt" ] && command -v ninja >/dev/null; then
    generator=(-G Ninja)
  fi
  # The project's own builds stop on any warning in our code; a packager's plain configure shows
  # the warnings without failing on a compiler's false positive.
  cmake -S "$top" -B "$build" "${generator[@]}" -DCMAKE_BUILD_TYPE="$build_type" \
    -DTARVO_WERROR=ON "$@" >/dev/null
fi
if [ ${#targets[@]} -gt 0 ]; then
  cmake --build "$build" -j "$jobs" --target "${targets[@]}"
else
  cmake --build "$build" -j "$jobs"
fi

#!/usr/bin/env bash
# Configures and builds the tree into build/ (or $TARVO_BUILD_DIR): everything, or only the
# targets named in $TARVO_TARGETS (separated by blanks). Arguments go to the configure step.
#
# The configure step runs for a folder that holds no build files yet (a new one, or one whose
# first configure stopped, say on a missing library), for another build type, for a folder made
# without warnings as errors (a plain configure), or when arguments are given. Otherwise the build
# tool itself configures again when a CMakeLists.txt changed, so an unchanged tree goes straight
# to a build that finds nothing to do. A new folder is set up for Ninja when it is installed; a
# folder keeps the generator it was made with.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${TARVO_BUILD_DIR:-$top/build}
jobs=${TARVO_JOBS:-$(nproc)}
build_type=${TARVO_BUILD_TYPE:-RelWithDebInfo}
read -r -a targets <<<"${TARVO_TARGETS:-}"

# A value of the folder's CMake cache, empty when the folder has none or lacks it.
cached() {
  [ -f "$build/CMakeCache.txt" ] && sed -n "s/^$1:[A-Z]*=//p" "$build/CMakeCache.txt" || true
}

# Whether a cached option is on, as CMake reads it.
cached_on() {
  case "$(cached "$1" | tr '[:lower:]' '[:upper:]')" in
    ON | YES | TRUE | Y | 1) return 0 ;;
    *) return 1 ;;
  esac
}

needs_configure=no
if [ ! -f "$build/build.ninja" ] && [ ! -f "$build/Makefile" ]; then
  needs_configure=yes
elif [ "$(cached CMAKE_BUILD_TYPE)" != "$build_type" ] || ! cached_on TARVO_WERROR || [ $# -gt 0 ]; then
  needs_configure=yes
fi
if [ $needs_configure = yes ]; then
  generator=()
  if [ -z "$(cached CMAKE_GENERATOR)" ] && command -v ninja >/dev/null; then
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

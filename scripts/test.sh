#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test (each database test starts its own
# private PostgreSQL cluster; widget tests run on Qt's offscreen platform).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${TARVO_BUILD_DIR:-$top/build}
"$top/scripts/install-deps.sh"
# Built and tested as a Romanian office runs it: a test that needs another locale sets it itself.
export LANG=ro_RO.UTF-8
unset LC_ALL LANGUAGE LC_NUMERIC LC_TIME LC_MESSAGES LC_COLLATE LC_CTYPE
TARVO_TARGETS= "$top/scripts/build.sh"
cd "$build"
ctest --output-on-failure -j "${TARVO_JOBS:-$(nproc)}" "$@"
# The clang fuzz tree must keep building too; its targets replay their corpora.
"$top/scripts/fuzz-build.sh"
